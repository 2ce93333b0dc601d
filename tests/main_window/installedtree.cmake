# Installs the build into a scratch prefix and checks the tree as a software
# centre reads it: the metainfo is there, and it validates with its desktop entry.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}" RESULT_VARIABLE installed
                OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file IN ITEMS share/metainfo/org.triangulate.Triangulate.metainfo.xml
                      share/applications/org.triangulate.Triangulate.desktop bin/triangulate)
    if(NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
execute_process(COMMAND appstreamcli validate-tree --no-net ${OVERRIDES} "${PREFIX}" RESULT_VARIABLE valid
                OUTPUT_VARIABLE report ERROR_VARIABLE report)
message("${report}")
# an empty tree also passes, so the metadata must have been found
if(NOT valid EQUAL 0 OR report MATCHES "no-metadata-found")
    message(FATAL_ERROR "the installed tree does not validate")
endif()
