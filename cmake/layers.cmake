# The layers the linker enforces: a target of the system's own logic (the
# subsystems and the component model in dormivo_core) links no GUI toolkit
# and no Windows library, directly or through what it links.

# Libraries that belong to a platform's peers or back ends only.
set(DORMIVO_PLATFORM_LIBRARY_PATTERN
    "^(Qt[0-9]*::.*|X11::.*|advapi32|comctl32|comdlg32|gdi32|kernel32|ole32|oleaut32|shell32|shlwapi|user32|uuid|uxtheme|dwmapi)$")

# Appends to out_var every library target reaches, target itself excluded.
function(_dormivo_linked_libraries target out_var)
    set(seen ${${out_var}})
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(libraries ${target} ${property})
        if(NOT libraries)
            continue()
        endif()
        foreach(library IN LISTS libraries)
            # $<LINK_ONLY:x> and similar wrappers name the library inside.
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
            if(library IN_LIST seen)
                continue()
            endif()
            list(APPEND seen ${library})
            if(TARGET ${library})
                _dormivo_linked_libraries(${library} seen)
            endif()
        endforeach()
    endforeach()
    set(${out_var} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configuration when target links a platform library.
function(dormivo_require_platform_free target)
    set(libraries "")
    _dormivo_linked_libraries(${target} libraries)
    foreach(library IN LISTS libraries)
        if(library MATCHES "${DORMIVO_PLATFORM_LIBRARY_PATTERN}")
            message(FATAL_ERROR
                "${target} links ${library}: the system's own logic must stay free of Qt and the "
                "Windows libraries; link it from a platform target (src/platform/gui/qt, "
                "src/platform/gui/win32, src/platform/os/linux, src/platform/os/windows) instead.")
        endif()
    endforeach()
endfunction()
