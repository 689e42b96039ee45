# Install rules of the Linux program: the executable, its desktop launcher, its
# icons in the hicolor theme and its AppStream metadata, all named after the
# application id so desktops and software centres tie them together; its
# manual pages; its licence, copyright and changelog files.
# Everything here belongs to the install component DORMIVO_INSTALL_COMPONENT,
# which is what the Debian package holds (cmake/package.cmake).
include(GNUInstallDirs)

set(DORMIVO_APP_ID "io.dormivo.Dormivo")
set(DORMIVO_INSTALL_COMPONENT "dormivo")

set(_dormivo_resources "${CMAKE_CURRENT_LIST_DIR}/../resources")
cmake_path(NORMAL_PATH _dormivo_resources)

install(TARGETS dormivo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${DORMIVO_INSTALL_COMPONENT})

install(FILES "${_dormivo_resources}/linux/${DORMIVO_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT ${DORMIVO_INSTALL_COMPONENT})
install(FILES "${_dormivo_resources}/linux/${DORMIVO_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT ${DORMIVO_INSTALL_COMPONENT})

# The session bus starts the program in the tray when a verb's caller has no
# display to start it with (docs/control.md). Its Exec= is the installed
# program, so the file is written with the prefix of the install.
install(CODE "
    set(DORMIVO_SERVICE_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    if(NOT IS_ABSOLUTE \"\${DORMIVO_SERVICE_BINDIR}\")
        set(DORMIVO_SERVICE_BINDIR \"\${CMAKE_INSTALL_PREFIX}/\${DORMIVO_SERVICE_BINDIR}\")
    endif()
    configure_file(\"${_dormivo_resources}/linux/${DORMIVO_APP_ID}.service.in\"
                   \"${CMAKE_BINARY_DIR}/install-files/${DORMIVO_APP_ID}.service\" @ONLY)
" COMPONENT ${DORMIVO_INSTALL_COMPONENT})
install(FILES "${CMAKE_BINARY_DIR}/install-files/${DORMIVO_APP_ID}.service"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/services
        COMPONENT ${DORMIVO_INSTALL_COMPONENT})
# The language files, where the program looks in the XDG data folders.
install(DIRECTORY "${_dormivo_resources}/language/"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/dormivo/language
        COMPONENT ${DORMIVO_INSTALL_COMPONENT}
        FILES_MATCHING PATTERN "*.ini")

# The sources are called dormivo.*; installed they take the application id,
# which is the launcher's Icon= name.
foreach(_size IN ITEMS 16 22 24 32 48 64 128 256)
    install(FILES "${_dormivo_resources}/icons/hicolor/${_size}x${_size}/apps/dormivo.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
            RENAME ${DORMIVO_APP_ID}.png
            COMPONENT ${DORMIVO_INSTALL_COMPONENT})
endforeach()
install(FILES "${_dormivo_resources}/icons/dormivo.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${DORMIVO_APP_ID}.svg
        COMPONENT ${DORMIVO_INSTALL_COMPONENT})

# The manual pages, English and the Chinese summary, with the project's
# version filled in.
set(_dormivo_generated "${CMAKE_BINARY_DIR}/install-files")
configure_file("${_dormivo_resources}/man/dormivo.1.in" "${_dormivo_generated}/man/dormivo.1" @ONLY)
configure_file("${_dormivo_resources}/man/dormivo.zh_CN.1.in"
               "${_dormivo_generated}/man/zh_CN/dormivo.1" @ONLY)

# Manual pages and the changelog (debian/changelog: the package is native)
# are installed compressed with gzip -9n: the best compression, and no name
# or timestamp in the header, so the same sources give the same package.
set(_dormivo_gzipped)
foreach(_file IN ITEMS "man/dormivo.1" "man/zh_CN/dormivo.1" "changelog")
    if(_file STREQUAL "changelog")
        set(_source "${DORMIVO_DEBIAN_DIR}/changelog")
    else()
        set(_source "${_dormivo_generated}/${_file}")
    endif()
    add_custom_command(OUTPUT "${_dormivo_generated}/${_file}.gz"
                       COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip "${_source}"
                               "${_dormivo_generated}/${_file}.gz"
                       DEPENDS "${_source}"
                       COMMENT "Compressing ${_file}"
                       VERBATIM)
    list(APPEND _dormivo_gzipped "${_dormivo_generated}/${_file}.gz")
endforeach()
add_custom_target(dormivo_install_files ALL DEPENDS ${_dormivo_gzipped})

install(FILES "${_dormivo_generated}/man/dormivo.1.gz"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT ${DORMIVO_INSTALL_COMPONENT})
install(FILES "${_dormivo_generated}/man/zh_CN/dormivo.1.gz"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man1
        COMPONENT ${DORMIVO_INSTALL_COMPONENT})

# The licence and the third-party notices, where Debian looks for them.
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/THIRD-PARTY.md"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dormivo
        COMPONENT ${DORMIVO_INSTALL_COMPONENT})

# The machine-readable copyright file and the package's changelog: the files
# of debian/ that debhelper installs in a dpkg-buildpackage build, installed
# the same way here for cpack.
if(DORMIVO_INSTALL_DEBIAN_FILES)
    install(FILES "${DORMIVO_DEBIAN_DIR}/copyright" "${_dormivo_generated}/changelog.gz"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dormivo
            COMPONENT ${DORMIVO_INSTALL_COMPONENT})
endif()

unset(_file)
unset(_source)
unset(_dormivo_gzipped)
unset(_dormivo_generated)
unset(_size)
unset(_dormivo_resources)

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
