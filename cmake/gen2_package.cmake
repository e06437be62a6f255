# The Debian package of what `cmake --install` lays out (scripts/package runs cpack on a
# Release build): installed under /usr, binaries stripped, the dependencies computed by
# dpkg-shlibdeps from the programs' shared libraries.
set(GEN2_PACKAGE_MAINTAINER "Gen2 Tools maintainers <maintainers@users.noreply.c-seed-803a99b7.example>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${GEN2_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "service and commissioning tool for access-control devices")
# The long description; cpack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A desktop tool for card readers, door controllers, keypads, displays,
Wiegand and RS-485 converters, DI/DO modules, exciters, radio, fingerprint,
Wi-Fi and serial-to-network modules, connected one at a time over a serial
port or TCP. Three programs: gen2tool, the window; gen2ctl, the same engine
on the command line for scripts and factory lines (identify, any command,
clock, event log and card table as CSV, card monitor); gen2sim, a simulated
device of every family for trying the tool without hardware.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
