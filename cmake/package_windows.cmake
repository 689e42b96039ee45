# The setup program and the portable zip of the Windows program, in the
# "windows" preset: cmake --build --preset windows --target package_windows
# Both land in the build folder, named with the project's version, with the
# winget and Scoop manifests under manifests/.
find_program(DORMIVO_MINGW_STRIP NAMES x86_64-w64-mingw32-strip REQUIRED)
set(DORMIVO_SETUP_FILE ${CMAKE_BINARY_DIR}/dormivo-${PROJECT_VERSION}-win64-setup.exe)
set(DORMIVO_PORTABLE_ZIP ${CMAKE_BINARY_DIR}/dormivo-${PROJECT_VERSION}-win64-portable.zip)
set(DORMIVO_MANIFESTS ${CMAKE_BINARY_DIR}/manifests)
dormivo_debian_control_field(Homepage DORMIVO_HOMEPAGE)
dormivo_debian_description(DORMIVO_SUMMARY _dormivo_description)
unset(_dormivo_description)
# Where the package managers download a release's artifacts from; @VERSION@
# stands for the version.
set(DORMIVO_DOWNLOAD_URL "${DORMIVO_HOMEPAGE}download/@VERSION@"
    CACHE STRING "Address of the folder that holds a release's Windows artifacts")
string(REPLACE "@VERSION@" "${PROJECT_VERSION}" _dormivo_download_url "${DORMIVO_DOWNLOAD_URL}")
# What scripts/package-windows.sh takes after the output folder (the
# reproducibility test packs into folders of its own).
set(DORMIVO_PACKAGE_WINDOWS_ARGUMENTS
    $<TARGET_FILE:dormivo> ${PROJECT_VERSION} ${DORMIVO_MINGW_STRIP}
    ${DORMIVO_HOMEPAGE} ${_dormivo_download_url} ${DORMIVO_SUMMARY} ${DORMIVO_PUBLISHER})
add_custom_target(package_windows
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/package-windows.sh
            ${CMAKE_BINARY_DIR} ${DORMIVO_PACKAGE_WINDOWS_ARGUMENTS}
    DEPENDS dormivo dormivo_console
    BYPRODUCTS ${DORMIVO_SETUP_FILE} ${DORMIVO_PORTABLE_ZIP}
    COMMENT "Setup program, portable zip and manifests of Dormivo ${PROJECT_VERSION}"
    VERBATIM
)
