# The Debian package: cmake --build BUILD --target package (scripts/package.sh configures a
# build for it). Dependencies come from dpkg-shlibdeps over the installed programs.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvik-meter)
tarvik_install_gzipped(packaging/changelog.Debian changelog.Debian
                       ${CMAKE_INSTALL_DATADIR}/doc/tarvik-meter)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvik-meter)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarvik Developers")
set(CPACK_PACKAGE_CONTACT "Tarvik Developers <dev@tarvik.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bullet speed meter for air guns using a stereo sound card")
set(CPACK_PACKAGE_DESCRIPTION
    "Two sensors a known distance apart along the flight path feed the left and
right inputs of an ordinary sound card. Tarvik Meter records a shot, or loads
a stereo PCM WAV file, finds the first impulse on each channel and shows the
flight time, the speed in metres per second and its error, compared with the
nominal speed of an air-gun model. Results join a history with descriptions,
kept in the files of the older Windows program.
.
The package holds the window (tarvik-meter) and the command-line tool
(tarvik-cli), which does the same measurements for many recordings and for
scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarvik Developers <dev@tarvik.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Recording needs a PulseAudio server, or PipeWire speaking its protocol.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TARVIK_PUBLIC_URL})
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
