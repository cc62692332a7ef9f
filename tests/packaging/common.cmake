# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Helpers for the packaging checks (check_install.cmake, check_deb.cmake), run with cmake -P.

# Ends the check so that CTest reports it as skipped (SKIP_REGULAR_EXPRESSION), not passed,
# when a tool it needs is missing on this machine.
function(cc_skip reason)
  message(FATAL_ERROR "SKIPPED: ${reason}")
endfunction()

# Path of a tool the check cannot do without, in <var>; skips the check when it is missing.
function(cc_need_program var name)
  find_program(found ${name} NO_CACHE)
  if(NOT found)
    cc_skip("${name} is not installed")
  endif()
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

function(cc_require_vars)
  foreach(var IN LISTS ARGN)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
      message(FATAL_ERROR "${var} is not set: pass it with -D${var}=...")
    endif()
  endforeach()
endfunction()

# The Debian architecture of the package under test in <out>: ARCH when the build names one (a
# cross build), else this machine's.
function(cc_debian_arch out)
  if(DEFINED ARCH AND NOT ARCH STREQUAL "")
    set(${out} "${ARCH}" PARENT_SCOPE)
    return()
  endif()
  cc_need_program(dpkg dpkg)
  cc_run(arch "${dpkg}" --print-architecture)
  string(STRIP "${arch_OUT}" arch)
  set(${out} "${arch}" PARENT_SCOPE)
endfunction()

function(cc_fresh_dir dir)
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
endfunction()

# Runs a command, fails the check with its output when it exits with anything but 0, and
# leaves its standard output (and standard error) in <prefix>_OUT.
function(cc_run prefix)
  execute_process(COMMAND ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result STREQUAL "0")
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "${shown}\nexited with ${result}:\n${out}")
  endif()
  set(${prefix}_OUT "${out}" PARENT_SCOPE)
endfunction()

# The application id, executable name and title the program gives itself at start-up. The
# desktop entry must agree with them: desktops find the entry of a running window by the
# desktop file name (Wayland app_id) and by WM_CLASS, which Qt takes from the application name.
function(cc_read_identity source_dir)
  set(main "${source_dir}/ui/main.cpp")
  file(READ "${main}" text)
  set(literal "QStringLiteral\\(\"([^\"]*)\"\\)")
  if(NOT text MATCHES "SetIdentity\\([ \t\r\n]*${literal},[ \t\r\n]*${literal}\\)")
    message(FATAL_ERROR "${main}: no Application::SetIdentity(QStringLiteral(\"...\"), "
                        "QStringLiteral(\"...\")) to compare the desktop entry with")
  endif()
  set(CC_APPLICATION_NAME "${CMAKE_MATCH_1}" PARENT_SCOPE)
  set(CC_APP_ID "${CMAKE_MATCH_2}" PARENT_SCOPE)
  if(NOT text MATCHES "SetTitle\\([ \t\r\n]*${literal}\\)")
    message(FATAL_ERROR "${main}: no Application::SetTitle(QStringLiteral(\"...\"))")
  endif()
  set(CC_TITLE "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# Icon sizes the program ships, from ui/pictures/icon-<N>.png.
function(cc_icon_sizes source_dir out)
  file(GLOB icons RELATIVE "${source_dir}/ui/pictures" "${source_dir}/ui/pictures/icon-*.png")
  set(sizes)
  foreach(icon IN LISTS icons)
    if(icon MATCHES "^icon-([0-9]+)\\.png$")
      list(APPEND sizes ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(SORT sizes COMPARE NATURAL)
  set(${out} ${sizes} PARENT_SCOPE)
endfunction()

# Files (relative to the install prefix) every installation must hold.
function(cc_expected_files app_id executable sizes out)
  set(files
      "bin/${executable}"
      "share/applications/${app_id}.desktop"
      "share/metainfo/${app_id}.metainfo.xml"
      "share/doc/${executable}/copyright"
      "share/doc/${executable}/changelog.gz"
      "share/man/man1/${executable}.1.gz")
  foreach(size IN LISTS sizes)
    list(APPEND files "share/icons/hicolor/${size}x${size}/apps/${app_id}.png")
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Reads the [Desktop Entry] group into DESKTOP_<Key>, with a locale suffix [ru] turned
# into _ru, and the list of keys seen into DESKTOP_KEYS.
function(cc_read_desktop_entry file)
  file(STRINGS "${file}" lines ENCODING UTF-8)
  set(group "")
  set(keys)
  foreach(line IN LISTS lines)
    if(line MATCHES "^\\[(.*)\\]$")
      set(group "${CMAKE_MATCH_1}")
    elseif(group STREQUAL "Desktop Entry" AND line MATCHES "^([A-Za-z0-9-]+)(\\[([^]]+)\\])?=(.*)$")
      set(key "${CMAKE_MATCH_1}")
      if(CMAKE_MATCH_3)
        string(APPEND key "_${CMAKE_MATCH_3}")
      endif()
      list(APPEND keys "${key}")
      set(DESKTOP_${key} "${CMAKE_MATCH_4}" PARENT_SCOPE)
    endif()
  endforeach()
  set(DESKTOP_KEYS ${keys} PARENT_SCOPE)
endfunction()

function(cc_expect_equal what actual expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what} is \"${actual}\", expected \"${expected}\"")
  endif()
endfunction()
