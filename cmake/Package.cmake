# `cpack -G DEB` in a build folder packages what `cmake --install` installs, under /usr. Its
# dependencies are the Debian packages of the libraries the game links, as dpkg-shlibdeps finds
# them, and the fonts it looks up by name through fontconfig (assets/Fonts/Default.fonts.json),
# which no linker sees.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Hamster Laps developers")
# Debian requires a maintainer with an address; the example domain stands in (packaging/linux).
set(CPACK_PACKAGE_CONTACT "Hamster Laps developers <hamster-laps@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle merge game about hamsters running laps")
set(CPACK_PACKAGE_DESCRIPTION
  "Keep hamsters on a board, merge two of a kind into the next kind and send them running laps \
around a stadium track to earn money; each level grows the board and the track.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${HL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, fonts-noto-cjk")
include(CPack)
