# Install rules of the Linux program: the executable, its desktop launcher, its
# icons in the hicolor theme and its AppStream metadata, all named after the
# application id so desktops and software centres tie them together.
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

unset(_size)
unset(_dormivo_resources)

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
