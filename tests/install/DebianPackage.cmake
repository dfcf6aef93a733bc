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
  execute_process(COMMAND dpkg-deb -x "${debs}" "${work}/root" COMMAND_ERROR_IS_FATAL ANY)
  # A dependency for each library the packaged executable links, by the name Debian's policy
  # gives the package of a shared library: its soname's name, lower case, with the version after
  # it (after a hyphen when the name ends in a digit). The C library's parts are all libc6.
  execute_process(COMMAND objdump -p "${work}/root/usr/bin/hamster-laps" OUTPUT_VARIABLE dynamic
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${dynamic}")
  if(NOT needed MATCHES "libSDL2-2\\.0\\.so")
    hl_fail("the packaged executable does not link SDL:\n${dynamic}")
  endif()
  set(wanted fonts-comfortaa fonts-noto-cjk)
  foreach(entry ${needed})
    string(REGEX REPLACE "NEEDED +" "" soname "${entry}")
    string(REGEX REPLACE "\\.so\\.(.*)" "" name "${soname}")
    string(REGEX REPLACE ".*\\.so\\." "" soversion "${soname}")
    string(TOLOWER "${name}" name)
    string(REPLACE "_" "-" name "${name}")
    if(name MATCHES "^lib(c|m|dl|pthread|rt)$")
      list(APPEND wanted libc6)
    elseif(name MATCHES "[0-9]$")
      list(APPEND wanted "${name}-${soversion}")
    else()
      list(APPEND wanted "${name}${soversion}")
    endif()
  endforeach()
  foreach(package ${wanted})
    string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${package}")
    if(NOT fields MATCHES "[ ,]${pattern}")
      hl_fail("the package does not depend on ${package}:\n${fields}")
    endif()
  endforeach()
  hl_check_installed_files("${work}/root/usr" "${APP_ID}")
  hl_check_installed_game("${work}/root/usr/bin/hamster-laps" "${work}/root/usr/share/hamster-laps"
                          "${VERSION}" "${work}")
endif()
file(REMOVE_RECURSE "${work}")
hl_report("the Debian package")
