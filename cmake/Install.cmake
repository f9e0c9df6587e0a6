# Installs the game like any desktop program: the binary in bin/, its data
# files in share/hacklands (where the binary looks for them, relative to
# itself), a desktop entry, icons drawn by tools/icongen, AppStream metainfo
# and a man page. `cpack -G DEB` in the build folder packs the same files into
# a Debian package whose dependencies dpkg-shlibdeps reads off the binary.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)

install(TARGETS hacklands RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${HACKLANDS_INSTALLED_DATADIR}"
        PATTERN "README.md" EXCLUDE)
install(FILES "${CMAKE_SOURCE_DIR}/dist/org.hacklands.Hacklands.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/dist/org.hacklands.Hacklands.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${HACKLANDS_ICON_FOLDER}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
configure_file("${CMAKE_SOURCE_DIR}/dist/hacklands.6" "${CMAKE_BINARY_DIR}/dist/hacklands.6" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/dist/hacklands.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hacklands)
set(CPACK_PACKAGE_VENDOR "The Hacklands developers")
set(CPACK_PACKAGE_CONTACT "The Hacklands developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: slice the flying zombies")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Zombies, brains, barrels and bonus items fly up from below the screen in\n"
       "waves: slice them with a finger or the mouse. Cut limbs pop off the\n"
       "ragdoll, scores multiply, and power-ups change the blade. Two modes:\n"
       "classic (lives) and clown (against the clock).")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked, so dpkg-shlibdeps cannot see it: the GL
# library the window's context comes from.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
include(CPack)
