# The Debian package built by CPack: its dependencies are the Debian packages of the libraries
# the game links and of the fonts it asks fontconfig for, and the game unpacked from it runs.
#   cmake -DBUILD_DIR=… -DAPP_ID=… -DVERSION=… -DCPACK=… -P DebianPackage.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Checks.cmake)

execute_process(COMMAND mktemp -d -t hamster-laps-deb-XXXXXX OUTPUT_VARIABLE work
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
hl_set_manifest_aside("${BUILD_DIR}" "${work}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${work}/out"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
hl_put_manifest_back("${BUILD_DIR}" "${work}")
file(GLOB debs "${work}/out/*.deb")
list(LENGTH debs count)
if(NOT rc EQUAL 0 OR NOT count EQUAL 1)
  hl_fail("cpack made ${count} packages (exit ${rc}):\n${out}")
else()
  execute_process(COMMAND dpkg-deb -f "${debs}" Package Version Depends OUTPUT_VARIABLE fields
                  COMMAND_ERROR_IS_FATAL ANY)
  if(NOT fields MATCHES "Package: hamster-laps\n" OR NOT fields MATCHES "Version: ${VERSION}\n")
    hl_fail("the package's name or version is wrong:\n${fields}")
  endif()
  # One for each library the executable links (by family: the soname in a package's name moves
  # with Debian's releases), and the fonts.
  foreach(dep libc6 libstdc\\+\\+ libsdl2-2\\.0 libsdl2-image libsdl2-ttf libsdl2-mixer libsqlite3
              libgmp[0-9] libgmpxx libfmt libspdlog libfontconfig libasound fonts-comfortaa
              fonts-noto-cjk)
    if(NOT fields MATCHES "[ ,]${dep}")
      string(REPLACE "\\" "" name "${dep}")
      hl_fail("the package does not depend on ${name}:\n${fields}")
    endif()
  endforeach()
  execute_process(COMMAND dpkg-deb -x "${debs}" "${work}/root" COMMAND_ERROR_IS_FATAL ANY)
  hl_check_installed_files("${work}/root/usr" "${APP_ID}")
  hl_check_installed_game("${work}/root/usr/bin/hamster-laps" "${work}/root/usr/share/hamster-laps"
                          "${VERSION}" "${work}")
endif()
file(REMOVE_RECURSE "${work}")
hl_report("the Debian package")
