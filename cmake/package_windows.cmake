# The setup program and the portable zip of the Windows program, in the
# "windows" preset: cmake --build --preset windows --target package_windows
# Both land in the build folder, named with the project's version.
find_program(DORMIVO_MINGW_STRIP NAMES x86_64-w64-mingw32-strip REQUIRED)
set(DORMIVO_SETUP_FILE ${CMAKE_BINARY_DIR}/dormivo-${PROJECT_VERSION}-win64-setup.exe)
set(DORMIVO_PORTABLE_ZIP ${CMAKE_BINARY_DIR}/dormivo-${PROJECT_VERSION}-win64-portable.zip)
add_custom_target(package_windows
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/package-windows.sh
            $<TARGET_FILE:dormivo> ${PROJECT_VERSION} ${CMAKE_BINARY_DIR} ${DORMIVO_MINGW_STRIP}
    DEPENDS dormivo
    BYPRODUCTS ${DORMIVO_SETUP_FILE} ${DORMIVO_PORTABLE_ZIP}
    COMMENT "Setup program and portable zip of Dormivo ${PROJECT_VERSION}"
    VERBATIM
)
