# The Debian package, made by CPack from what cmake/Install.cmake installs:
#
#   cpack --config build/release/CPackConfig.cmake -B build/release/package
#
# writes build/release/package/grendivar_<version>_<arch>.deb. Its library
# dependencies come from dpkg-shlibdeps (dpkg-dev), run on the programs by
# cmake/PackageLayout.cmake; the fonts the game draws with are named here,
# since nothing links them. scripts/check-install builds
# it, runs lintian on it and installs it.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "grendivar")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Grendivar developers")
set(CPACK_PACKAGE_CONTACT "Grendivar developers <${GRENDIVAR_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "robot-building platform game")
# Debian's extended description: lines of at most 80 characters, no blank
# line (CPack writes each line with the leading space Debian wants).
set(CPACK_PACKAGE_DESCRIPTION
    "Grendivar is a 2D game in two parts. First the player builds a robot on an
assembly board, dragging its parts out of six mechanical claws into the
matching outlines. Then the player takes that robot through twelve
side-scrolling platform levels: running, jumping, swinging an arm, throwing a
boomerang that comes back and bombs that break brick walls, riding moving
platforms and bouncing on springs, collecting gold for up to three stars.
It plays with the keyboard, a game pad, the mouse or a touch screen, in
English, Simplified Chinese or Traditional Chinese.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "grendivar")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM "SHA256")

set(CPACK_DEBIAN_PACKAGE_NAME "grendivar")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GRENDIVAR_HOMEPAGE}")
# OFF: cmake/PackageLayout.cmake runs dpkg-shlibdeps itself, on the programs only.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
find_program(GRENDIVAR_DPKG_SHLIBDEPS dpkg-shlibdeps)
set(CPACK_GRENDIVAR_SHLIBDEPS "${GRENDIVAR_DPKG_SHLIBDEPS}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE "gzip")
# The programs move to /usr/games, stripped of what strip leaves, and the
# package carries its lintian overrides (cmake/PackageLayout.cmake).
set(CPACK_GRENDIVAR_STRIP "${CMAKE_STRIP}")
set(CPACK_GRENDIVAR_LINTIAN_OVERRIDES "${PROJECT_SOURCE_DIR}/dist/linux/lintian-overrides")
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/PackageLayout.cmake")

include(CPack)
