# The Debian package, made by `cpack -G DEB` (or plain `cpack`) in the build
# directory from the install component set up in cmake/install.cmake.
set(CPACK_PACKAGE_NAME "dormivo")
set(CPACK_PACKAGE_VENDOR "Dormivo developers")
set(CPACK_PACKAGE_CONTACT "Dormivo developers <dev@dormivo.invalid>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# Also the homepage in the AppStream metadata, whose screenshot addresses
# start with it.
set(CPACK_PACKAGE_HOMEPAGE_URL "https://dormivo.io/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "scheduled shut down, restart, log off and lock")
# Debian wants the long description in lines of less than 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Dormivo shuts down, restarts, logs off, hibernates or locks the computer,\n"
    "or turns the monitor off, at a chosen date and time or after a chosen\n"
    "count of minutes, hours, days and so on. It lives in the notification\n"
    "area, so a schedule keeps running while its window is closed.\n"
    "The user interface is in Chinese.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Dormivo")
set(CPACK_STRIP_FILES ON)

# Only our own component: nothing that a test framework or a library pulled in
# through add_subdirectory may install ends up in the package.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};${DORMIVO_INSTALL_COMPONENT};/")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CPACK_PACKAGE_HOMEPAGE_URL}")
# Library dependencies come from dpkg-shlibdeps (package dpkg-dev). Qt loads its
# platform plugins at run time, which dpkg-shlibdeps cannot see, and libqt6gui6
# only recommends them: without one a Widgets program cannot open a window.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own button texts in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
