# The Debian package, made by `cpack -G DEB` (or plain `cpack`) in the build
# directory from the install component set up in cmake/install.cmake.
# Its name, version and metadata come from debian/, as for dpkg-buildpackage
# (cmake/debian_metadata.cmake).
dormivo_debian_control_field(Package CPACK_PACKAGE_NAME)
dormivo_debian_control_field(Maintainer CPACK_PACKAGE_CONTACT)
set(CPACK_PACKAGE_VENDOR "${DORMIVO_PUBLISHER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
# Also the homepage in the AppStream metadata, whose screenshot addresses
# start with it.
dormivo_debian_control_field(Homepage CPACK_PACKAGE_HOMEPAGE_URL)
# The first line of the description is the summary, the rest the long text.
dormivo_debian_description(CPACK_PACKAGE_DESCRIPTION_SUMMARY CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Dormivo")
set(CPACK_STRIP_FILES ON)

# Only our own component: nothing that a test framework or a library pulled in
# through add_subdirectory may install ends up in the package.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};${DORMIVO_INSTALL_COMPONENT};/")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
dormivo_debian_control_field(Section CPACK_DEBIAN_PACKAGE_SECTION)
dormivo_debian_control_field(Priority CPACK_DEBIAN_PACKAGE_PRIORITY)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CPACK_PACKAGE_HOMEPAGE_URL}")
# Library dependencies come from dpkg-shlibdeps (package dpkg-dev), the rest
# from debian/control without its debhelper substitutions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
dormivo_debian_control_field(Depends _dormivo_depends)
string(REGEX REPLACE ",[ \n]*\\$\\{[^}]*\\}" "" CPACK_DEBIAN_PACKAGE_DEPENDS "${_dormivo_depends}")
unset(_dormivo_depends)
dormivo_debian_control_field(Recommends CPACK_DEBIAN_PACKAGE_RECOMMENDS)

include(CPack)
