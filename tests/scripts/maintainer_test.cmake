# Who the package names as its maintainer, from each kind of override, and
# the overrides that stop the configuration with a reason.
# Run as: cmake -DSOURCE=<project folder> -P maintainer_test.cmake
cmake_minimum_required(VERSION 3.25)
if(DEFINED ONE_CASE)
    # one case, in a process of its own: the environment set, the function called
    include(${SOURCE}/packaging/maintainer.cmake)
    triangulate_maintainer(maintainer "${OVERRIDE}")
    message("maintainer: ${maintainer}")
    return()
endif()

# the override | DEBFULLNAME | DEBEMAIL | what the configuration says
set(cases
    "|||maintainer: Triangulate local build <local-build@triangulate.invalid>"
    "Ann Lee <ann@lee.example.org>|Bo|bo@example.org|maintainer: Ann Lee <ann@lee.example.org>"
    "|Bo Kim|bo@example.org|maintainer: Bo Kim <bo@example.org>"
    "||Bo Kim <bo@example.org>|maintainer: Bo Kim <bo@example.org>"
    "ann@lee.example.org|||The maintainer from TRIANGULATE_MAINTAINER is \"ann@lee.example.org\", not"
    "Ann <ann@localhost>|||The maintainer from TRIANGULATE_MAINTAINER is \"Ann <ann@localhost>\", not"
    "||bo@example.org|The maintainer from DEBEMAIL (without DEBFULLNAME) is \"bo@example.org\", not"
    "|Bo Kim||DEBFULLNAME is set but DEBEMAIL is not"
    "|Bo Kim|<bo@example.org>|The maintainer from DEBFULLNAME and DEBEMAIL is \"Bo Kim <<bo@example.org>>\", not"
)
set(failures 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 override)
    list(GET fields 1 full_name)
    list(GET fields 2 email)
    list(GET fields 3 expected)
    set(environment --unset=DEBFULLNAME --unset=DEBEMAIL)
    if(full_name)
        list(APPEND environment "DEBFULLNAME=${full_name}")
    endif()
    if(email)
        list(APPEND environment "DEBEMAIL=${email}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment}
                            ${CMAKE_COMMAND} -DONE_CASE=1 -DSOURCE=${SOURCE} "-DOVERRIDE=${override}"
                            -P ${CMAKE_CURRENT_LIST_FILE}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \n]+" " " said "${output}")
    string(FIND "${said}" "${expected}" at)
    if(expected MATCHES "^maintainer: ")
        set(should_stop OFF)
    else()
        set(should_stop ON)
    endif()
    if(NOT status EQUAL 0)
        set(stopped ON)
    else()
        set(stopped OFF)
    endif()
    if(at EQUAL -1 OR NOT stopped STREQUAL should_stop)
        message("FAIL [${override}|${full_name}|${email}]: exit ${status}, said: ${said}")
        math(EXPR failures "${failures} + 1")
    else()
        message("ok   [${override}|${full_name}|${email}]: ${expected}")
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} of the maintainer cases failed")
endif()
