# The layers the linker enforces: a target of the system's own logic (the
# run-time library, the component model, the os interfaces, the subsystems
# and the shell) links no GUI toolkit and no Windows library, directly or
# through what it links.

# Kept in global properties, not variables: the checks run deferred, at the
# end of the top folder, where the variables of the folder that included this
# file are out of scope.

# The folders (below src/) whose targets stand for a platform: the peers and
# the back ends, which link it.
set_property(GLOBAL PROPERTY DORMIVO_PLATFORM_FOLDERS
    platform/gui/qt platform/gui/win32 platform/os/linux platform/os/windows)

# Libraries that belong to a platform's peers or back ends only.
set_property(GLOBAL PROPERTY DORMIVO_PLATFORM_LIBRARY_PATTERN
    "^(Qt[0-9]*::.*|X11::.*|advapi32|comctl32|comdlg32|gdi32|kernel32|ole32|oleaut32|powrprof|shell32|shlwapi|user32|uuid|uxtheme|dwmapi)$")

# The libraries target names itself, wrappers like $<LINK_ONLY:x> removed.
function(_dormivo_direct_libraries target out_var)
    set(direct "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(libraries ${target} ${property})
        if(libraries)
            foreach(library IN LISTS libraries)
                string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
                list(APPEND direct ${library})
            endforeach()
        endif()
    endforeach()
    set(${out_var} ${direct} PARENT_SCOPE)
endfunction()

# Appends to out_var every library target reaches, target itself excluded.
function(_dormivo_linked_libraries target out_var)
    set(seen ${${out_var}})
    _dormivo_direct_libraries(${target} libraries)
    foreach(library IN LISTS libraries)
        if(library IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${library})
        if(TARGET ${library})
            _dormivo_linked_libraries(${library} seen)
        endif()
    endforeach()
    set(${out_var} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configuration when any of the targets given links a platform
# library.
function(dormivo_require_platform_free)
    get_property(pattern GLOBAL PROPERTY DORMIVO_PLATFORM_LIBRARY_PATTERN)
    foreach(target IN LISTS ARGN)
        set(libraries "")
        _dormivo_linked_libraries(${target} libraries)
        foreach(library IN LISTS libraries)
            if(library MATCHES "${pattern}")
                message(FATAL_ERROR
                    "${target} links ${library}: the system's own logic must stay free of Qt and "
                    "the Windows libraries; link it from a platform target (src/platform/gui/qt, "
                    "src/platform/gui/win32, src/platform/os/linux, src/platform/os/windows) "
                    "instead.")
            endif()
        endforeach()
    endforeach()
endfunction()

# Appends to out_var every library target defined in dir or below it,
# except those in the platform folders under root.
function(_dormivo_logic_targets root dir out_var)
    set(found ${${out_var}})
    file(RELATIVE_PATH folder ${root} ${dir})
    get_property(platform_folders GLOBAL PROPERTY DORMIVO_PLATFORM_FOLDERS)
    foreach(platform_folder IN LISTS platform_folders)
        if(folder STREQUAL platform_folder OR folder MATCHES "^${platform_folder}/")
            set(${out_var} ${found} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    # The folders below first: a failure then names the subsystem, not the
    # library that links them all.
    get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        _dormivo_logic_targets(${root} ${subdirectory} found)
    endforeach()
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "_LIBRARY$")
            list(APPEND found ${target})
        endif()
    endforeach()
    set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# Fails the configuration when any library defined under root, outside the
# platform folders, links a platform library. Call it once every folder has
# added what it links; a new target is checked without being named here.
function(dormivo_require_logic_platform_free root)
    get_filename_component(root ${root} ABSOLUTE)
    set(targets "")
    _dormivo_logic_targets(${root} ${root} targets)
    if(NOT targets)
        message(FATAL_ERROR "no library found under ${root}: the layer check would check nothing")
    endif()
    dormivo_require_platform_free(${targets})
endfunction()

# Fails the configuration when a target of the layers given links a target
# of our own that is not in a lower layer. The arguments list the layers
# from the bottom, each starting with LAYER; a target not built in this
# configuration is skipped. Every library under root outside the platform
# folders must have a layer.
function(dormivo_require_layers root)
    set(rank -1)
    set(ranked "")
    foreach(argument IN LISTS ARGN)
        if(argument STREQUAL "LAYER")
            math(EXPR rank "${rank} + 1")
        elseif(TARGET ${argument})
            set(_rank_${argument} ${rank})
            list(APPEND ranked ${argument})
        endif()
    endforeach()

    get_filename_component(root ${root} ABSOLUTE)
    set(logic "")
    _dormivo_logic_targets(${root} ${root} logic)
    foreach(target IN LISTS logic)
        if(NOT target IN_LIST ranked)
            message(FATAL_ERROR "${target} has no layer: give it one in the layer table")
        endif()
    endforeach()

    foreach(target IN LISTS ranked)
        _dormivo_direct_libraries(${target} libraries)
        foreach(library IN LISTS libraries)
            if(library IN_LIST ranked AND NOT _rank_${library} LESS _rank_${target})
                message(FATAL_ERROR
                    "${target} links ${library}, which is not in a layer below it: move the "
                    "shared part down or pass it in from above.")
            endif()
        endforeach()
    endforeach()
endfunction()
