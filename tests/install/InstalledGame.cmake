# `cmake --install` into a fresh temporary prefix, then the installed game as a player starts it.
#   cmake -DBUILD_DIR=… -DAPP_ID=… -DVERSION=… -P InstalledGame.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Checks.cmake)

execute_process(COMMAND mktemp -d -t hamster-laps-install-XXXXXX OUTPUT_VARIABLE work
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(prefix "${work}/prefix")
hl_set_manifest_aside("${BUILD_DIR}" "${work}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
hl_put_manifest_back("${BUILD_DIR}" "${work}")
if(NOT rc EQUAL 0)
  hl_fail("cmake --install failed: ${err}")
else()
  hl_check_installed_files("${prefix}" "${APP_ID}")
  hl_check_installed_game("${prefix}/bin/hamster-laps" "${prefix}/share/hamster-laps" "${VERSION}"
                          "${work}")
endif()
file(REMOVE_RECURSE "${work}")
hl_report("installed into ${prefix}")
