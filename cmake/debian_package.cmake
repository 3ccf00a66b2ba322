# The Debian package: `cpack -G DEB` in a Release build makes
# zenotrak_VERSION-REVISION_ARCH.deb of what the install rules install, under /usr, with its
# dependencies found from the libraries the programs link (dpkg-shlibdeps). The version is the
# project's, the Debian revision that of the top entry of debian/changelog,
# "zenotrak (VERSION-REVISION) ...".
set(ZT_PACKAGE_MAINTAINER "Zenotrak developers <maintainers@zenotrak.invalid>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zenotrak)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog)
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog ZT_CHANGELOG_TOP LIMIT_COUNT 1)
string(REGEX REPLACE "^zenotrak \\([^)]*-([^)-]+)\\).*" "\\1" CPACK_DEBIAN_PACKAGE_RELEASE
  "${ZT_CHANGELOG_TOP}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
# The long description, its lines kept within the 80 columns Debian's tools show.
set(CPACK_PACKAGE_DESCRIPTION
  "Zenotrak shows, live, what a GPS receiver on a serial port reports: date
and time, position and satellite channels, and a latitude-longitude plot of
every fix with an altitude plot, range rings, statistics and measuring tools.
Every packet is logged, and a log can be replayed, stepped and searched. It
runs as a 640x480, 16-colour graphics program. The package also holds zt-sim,
a simulated receiver, zt-log, which checks, summarises and exports log files,
and zt-demo, which runs the monitor against the simulator.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZT_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Folders and files with the modes Debian expects, whatever the builder's umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
