# What an installed copy of the game must hold and do, wherever it was put: by `cmake --install`
# into a prefix (InstalledGame.cmake) or by the Debian package (DebianPackage.cmake). Failures
# are collected in HL_FAILURES, so that one run reports every one of them.

function(hl_fail message)
  set(HL_FAILURES "${HL_FAILURES}\n  ${message}" PARENT_SCOPE)
endfunction()

# The width and height a PNG file's header gives, or 0 0 when the file is not a PNG.
function(hl_png_size file out_width out_height)
  file(READ "${file}" head LIMIT 24 HEX)
  if(NOT head MATCHES "^89504e470d0a1a0a")
    set(${out_width} 0 PARENT_SCOPE)
    set(${out_height} 0 PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${head}" 32 8 w)
  string(SUBSTRING "${head}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${out_width} ${w} PARENT_SCOPE)
  set(${out_height} ${h} PARENT_SCOPE)
endfunction()

# The files a desktop needs under PREFIX: the program, the assets, the menu entry naming both the
# program and an icon that exists at every size, and the AppStream page.
function(hl_check_installed_files prefix app_id)
  foreach(f bin/hamster-laps share/hamster-laps/Fonts/Default.fonts.json
            share/hamster-laps/Art/UI/AdLogo.svg share/applications/hamster-laps.desktop
            share/metainfo/${app_id}.metainfo.xml)
    if(NOT EXISTS "${prefix}/${f}")
      hl_fail("${f} is not installed")
    endif()
  endforeach()
  if(NOT EXISTS "${prefix}/share/applications/hamster-laps.desktop")
    set(HL_FAILURES "${HL_FAILURES}" PARENT_SCOPE)
    return()
  endif()
  file(STRINGS "${prefix}/share/applications/hamster-laps.desktop" exec REGEX "^Exec=")
  file(STRINGS "${prefix}/share/applications/hamster-laps.desktop" icon REGEX "^Icon=")
  string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" exec "${exec}")
  string(REGEX REPLACE "^Icon=" "" icon "${icon}")
  if(NOT EXISTS "${prefix}/bin/${exec}")
    hl_fail("the menu entry starts '${exec}', which is not in bin/")
  endif()
  foreach(size 48 64 128 256)
    set(png "${prefix}/share/icons/hicolor/${size}x${size}/apps/${icon}.png")
    if(NOT EXISTS "${png}")
      hl_fail("no ${size}x${size} icon '${icon}' for the menu entry")
      continue()
    endif()
    hl_png_size("${png}" w h)
    if(NOT w EQUAL size OR NOT h EQUAL size)
      hl_fail("the ${size}x${size} icon is ${w}x${h}")
    endif()
  endforeach()
  set(svg "${prefix}/share/icons/hicolor/scalable/apps/${icon}.svg")
  if(EXISTS "${svg}")
    file(READ "${svg}" text LIMIT 200)
    if(NOT text MATCHES "<svg")
      hl_fail("the scalable icon is not an SVG")
    endif()
  else()
    hl_fail("no scalable icon '${icon}' for the menu entry")
  endif()
  set(HL_FAILURES "${HL_FAILURES}" PARENT_SCOPE)
endfunction()

# Runs the installed program from a folder of its own: --version, then a headless start into the
# game scene that loads everything from the installed assets and logs no error.
function(hl_check_installed_game program expected_assets version work)
  execute_process(COMMAND "${program}" --version RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "hamster-laps ${version}\n")
    hl_fail("--version exited ${rc} with '${out}${err}', not 'hamster-laps ${version}'")
  endif()
  # Frames run as fast as they draw while the art is rasterised in real time: a busy machine
  # needs several hundred of them to reach the game scene.
  execute_process(COMMAND "${program}" --headless --frames 600 --data-dir "${work}/data"
                  WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE out TIMEOUT 240)
  if(NOT rc EQUAL 0)
    hl_fail("the installed game exited with ${rc}:\n${out}")
  endif()
  string(FIND "${out}" "assets in ${expected_assets})" at)
  if(at EQUAL -1)
    hl_fail("the installed game did not take its assets from ${expected_assets}:\n${out}")
  endif()
  string(FIND "${out}" "AdsSystem.Instance.Initialize()" at)
  if(at EQUAL -1)
    hl_fail("the installed game did not reach its game scene:\n${out}")
  endif()
  string(REGEX MATCHALL "\\[error\\][^\n]*" errors "${out}")
  if(errors)
    hl_fail("the installed game logged errors: ${errors}")
  endif()
  set(HL_FAILURES "${HL_FAILURES}" PARENT_SCOPE)
endfunction()

# Every install writes the list of what it put where into the build folder, which is what a
# player's uninstall reads (README): a test's install keeps the player's list as it was.
function(hl_set_manifest_aside build_dir work)
  if(EXISTS "${build_dir}/install_manifest.txt")
    file(COPY_FILE "${build_dir}/install_manifest.txt" "${work}/install_manifest.txt")
  endif()
endfunction()

function(hl_put_manifest_back build_dir work)
  if(EXISTS "${work}/install_manifest.txt")
    file(COPY_FILE "${work}/install_manifest.txt" "${build_dir}/install_manifest.txt")
  else()
    file(REMOVE "${build_dir}/install_manifest.txt")
  endif()
endfunction()

function(hl_report what)
  if(HL_FAILURES)
    message(FATAL_ERROR "${what}:${HL_FAILURES}")
  endif()
  message(STATUS "${what}: all checks passed")
endfunction()
