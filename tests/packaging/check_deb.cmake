# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Builds the Debian package from the build tree into a scratch folder, checks its control fields
# and contents, unpacks it there (never into the system) and starts the unpacked program.
#
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DSCRATCH=... -DVERSION=... -DCPACK=... [-DCONFIG=...]
#         [-DARCH=<Debian architecture>] [-DEMULATOR=<command that runs a program of ARCH>]
#         -P check_deb.cmake
# ARCH defaults to this machine's; a cross build names its own and how to run its program.
# Needs QT_QPA_PLATFORM=offscreen in the environment (set by the test).
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")
cc_require_vars(BUILD_DIR SOURCE_DIR SCRATCH VERSION CPACK)
if("$ENV{QT_QPA_PLATFORM}" STREQUAL "")
  message(FATAL_ERROR "set QT_QPA_PLATFORM=offscreen: the unpacked program needs a platform")
endif()

cc_need_program(dpkg dpkg)
cc_need_program(dpkg_deb dpkg-deb)
cc_need_program(dpkg_shlibdeps dpkg-shlibdeps)  # cpack runs it to work out Depends
find_program(readelf readelf NO_CACHE)

cc_fresh_dir("${SCRATCH}")
set(config_args)
if(CONFIG)
  set(config_args -C "${CONFIG}")
endif()
# As `make package` does, cpack brings the build tree up to date first (its preinstall target).
cc_run(cpack "${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -G DEB -B "${SCRATCH}"
       ${config_args})

cc_debian_arch(arch)
set(deb "${SCRATCH}/connected-components_${VERSION}_${arch}.deb")
if(NOT EXISTS "${deb}")
  file(GLOB made "${SCRATCH}/*.deb")
  message(FATAL_ERROR "cpack made no ${deb} (made: ${made})\n${cpack_OUT}")
endif()

cc_read_identity("${SOURCE_DIR}")
cc_icon_sizes("${SOURCE_DIR}" sizes)

# Control fields.
foreach(field IN ITEMS Package Version Architecture Section Maintainer Description Depends)
  cc_run(field "${dpkg_deb}" --field "${deb}" ${field})
  string(STRIP "${field_OUT}" value)
  if(value STREQUAL "")
    message(FATAL_ERROR "${deb} has no ${field} field")
  endif()
  set(control_${field} "${value}")
endforeach()
cc_expect_equal("Package" "${control_Package}" "connected-components")
cc_expect_equal("Version" "${control_Version}" "${VERSION}")
cc_expect_equal("Architecture" "${control_Architecture}" "${arch}")
cc_expect_equal("Section" "${control_Section}" "education")
if(NOT control_Maintainer MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "Maintainer \"${control_Maintainer}\" is not \"Name <address>\"")
endif()
# Synopsis line, then an extended description indented by one space.
if(NOT control_Description MATCHES "^[^\n]+\n [^\n]")
  message(FATAL_ERROR "Description has no extended part:\n${control_Description}")
endif()

# Depends comes from dpkg-shlibdeps, so it names the packages of the libraries the binary
# really loads: "a (>= 1), b | c, ..." split into package names.
string(REGEX REPLACE "\\([^)]*\\)" "" names "${control_Depends}")
string(REGEX REPLACE "[ \t\n]" "" names "${names}")
string(REGEX REPLACE "[,|]" ";" names "${names}")
foreach(package IN ITEMS libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6)
  if(NOT package IN_LIST names)
    message(FATAL_ERROR "Depends lacks ${package}: ${control_Depends}")
  endif()
endforeach()

cc_run(recommends "${dpkg_deb}" --field "${deb}" Recommends)
string(STRIP "${recommends_OUT}" recommends)
cc_expect_equal("Recommends" "${recommends}" "qt6-wayland")

# Contents: everything under /usr, the program executable.
cc_run(contents "${dpkg_deb}" --contents "${deb}")
cc_expected_files("${CC_APP_ID}" "${CC_APPLICATION_NAME}" "${sizes}" expected)
foreach(file IN LISTS expected)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" file_re "${file}")
  if(NOT contents_OUT MATCHES "(^|\n)([^\n]*) \\./usr/${file_re}(\n|$)")
    message(FATAL_ERROR "${deb} does not hold /usr/${file}:\n${contents_OUT}")
  endif()
  if(file STREQUAL "bin/${CC_APPLICATION_NAME}" AND NOT CMAKE_MATCH_2 MATCHES "^-rwxr-xr-x ")
    message(FATAL_ERROR "/usr/${file} is not executable: ${CMAKE_MATCH_2}")
  endif()
endforeach()
string(REGEX MATCHALL "\n[^\n]* \\./[^\n]*" entries "\n${contents_OUT}")
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES " \\./(usr/.*)?$")
    string(STRIP "${entry}" entry)
    message(FATAL_ERROR "${deb} installs outside /usr: ${entry}")
  endif()
endforeach()

set(root "${SCRATCH}/root")
cc_run(unpack "${dpkg_deb}" --extract "${deb}" "${root}")
set(program "${root}/usr/bin/${CC_APPLICATION_NAME}")

# A run path into the build tree would let the unpacked program pass here and fail elsewhere.
if(readelf)
  cc_run(dynamic "${readelf}" --dynamic "${program}")
  if(dynamic_OUT MATCHES "\\((RPATH|RUNPATH)\\)[^\n]*")
    message(FATAL_ERROR "${program} carries a run path: ${CMAKE_MATCH_0}")
  endif()
endif()

# The program runs until its window is closed: still running after a few seconds means it
# started, opened its window and painted it; any exit before that is a failure.
execute_process(COMMAND ${EMULATOR} "${program}"
                WORKING_DIRECTORY "${SCRATCH}"
                TIMEOUT 5
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result STREQUAL "Process terminated due to timeout")
  message(FATAL_ERROR "the unpacked ${program} ended early with ${result}:\n${out}")
endif()
message(STATUS "${deb}\nDepends: ${control_Depends}\nthe unpacked program ran until stopped")
