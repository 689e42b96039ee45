# The package's version and description live once, in debian/: the latest
# entry of debian/changelog gives the version ("dormivo (0.1.0) ...": the
# project is its own upstream, a native package with no Debian revision), and
# the binary package's stanza of debian/control its metadata. The CMake
# project and the CPack package read them from there, so the package built
# by cpack and the one built by dpkg-buildpackage cannot drift apart.

set(DORMIVO_DEBIAN_DIR "${CMAKE_CURRENT_LIST_DIR}/../debian")
cmake_path(NORMAL_PATH DORMIVO_DEBIAN_DIR)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${DORMIVO_DEBIAN_DIR}/changelog" "${DORMIVO_DEBIAN_DIR}/control")

# dormivo_debian_version(VERSION_VAR): the version x.y.z.
function(dormivo_debian_version version_var)
    file(STRINGS "${DORMIVO_DEBIAN_DIR}/changelog" _first LIMIT_COUNT 1)
    if(NOT _first MATCHES "^dormivo \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
        message(FATAL_ERROR "debian/changelog: the first line names no native version x.y.z: ${_first}")
    endif()
    set(${version_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# dormivo_debian_control_field(FIELD VAR): the field of the binary package's
# stanza (or, failing that, of the source stanza). A multi-line field is
# joined with newlines, its continuation lines without their leading space
# and " ." as an empty line.
function(dormivo_debian_control_field field var)
    file(STRINGS "${DORMIVO_DEBIAN_DIR}/control" _lines ENCODING UTF-8)
    set(_stanza source)
    set(_in_field OFF)
    set(_source_value "")
    set(_binary_value "")
    foreach(_line IN LISTS _lines)
        if(_line MATCHES "^Package:")
            set(_stanza binary)
        endif()
        if(_line MATCHES "^[ \t]")
            if(_in_field)
                string(REGEX REPLACE "^[ \t]" "" _line "${_line}")
                if(_line STREQUAL ".")
                    set(_line "")
                endif()
                string(APPEND _${_stanza}_value "\n${_line}")
            endif()
        elseif(_line MATCHES "^${field}:[ \t]*(.*)$")
            set(_in_field ON)
            set(_${_stanza}_value "${CMAKE_MATCH_1}")
        else()
            set(_in_field OFF)
        endif()
    endforeach()
    if(NOT "${_binary_value}" STREQUAL "")
        set(${var} "${_binary_value}" PARENT_SCOPE)
    else()
        set(${var} "${_source_value}" PARENT_SCOPE)
    endif()
endfunction()

# dormivo_debian_description(SUMMARY_VAR TEXT_VAR): the package's description,
# its first line (the summary) and the long text apart.
function(dormivo_debian_description summary_var text_var)
    dormivo_debian_control_field(Description _description)
    string(FIND "${_description}" "\n" _end)
    string(SUBSTRING "${_description}" 0 ${_end} _summary)
    math(EXPR _end "${_end} + 1")
    string(SUBSTRING "${_description}" ${_end} -1 _text)
    set(${summary_var} "${_summary}" PARENT_SCOPE)
    set(${text_var} "${_text}" PARENT_SCOPE)
endfunction()
