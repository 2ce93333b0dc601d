# The package's Maintainer and the changelog's signature: one value, whoever
# builds and whatever the commit's author, until a releaser names themselves
# with TRIANGULATE_MAINTAINER, or DEBFULLNAME and DEBEMAIL as Debian's own
# tools take them. The project has no address of its own: this one says that
# the package is a local build, on a domain reserved never to exist, which no
# mail reaches and no one takes for a real contact.
set(TRIANGULATE_LOCAL_BUILD_MAINTAINER "Triangulate local build <local-build@triangulate.invalid>")

# Sets out to the maintainer: override when given, else from DEBFULLNAME and
# DEBEMAIL (or DEBEMAIL alone as "Name <address>"), else the local build's.
# A value that Debian would reject stops the configuration, saying why.
function(triangulate_maintainer out override)
    set(full_name "$ENV{DEBFULLNAME}")
    set(email "$ENV{DEBEMAIL}")
    if(override)
        set(maintainer "${override}")
        set(from "TRIANGULATE_MAINTAINER")
    elseif(full_name AND email)
        set(maintainer "${full_name} <${email}>")
        set(from "DEBFULLNAME and DEBEMAIL")
    elseif(email)
        set(maintainer "${email}")
        set(from "DEBEMAIL (without DEBFULLNAME)")
    elseif(full_name)
        message(FATAL_ERROR "DEBFULLNAME is set but DEBEMAIL is not: set both to name the package's "
                            "maintainer, or neither for a local build")
    else()
        set(maintainer "${TRIANGULATE_LOCAL_BUILD_MAINTAINER}")
        set(from "the local build's value")
    endif()
    # a name, then one address whose domain has a dot, as Debian's checks accept it
    if(NOT maintainer MATCHES "^[^<>@,\"]*[^<>@,\" ] <[^<>@, ]+@[^<>@, .]+(\\.[^<>@, .]+)+>$")
        message(FATAL_ERROR "The maintainer from ${from} is \"${maintainer}\", "
                            "not \"Name <user@host.domain>\": Debian rejects a package so named")
    endif()
    set(${out} "${maintainer}" PARENT_SCOPE)
endfunction()
