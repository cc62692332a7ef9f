# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Runs lintian, Debian's package checker, on the package that check_deb.cmake built: any error
# or warning fails the check; informational tags are shown but pass.
#
#   cmake -DDEB_DIR=... -DVERSION=... [-DARCH=<Debian architecture>] -P check_lintian.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")
cc_require_vars(DEB_DIR VERSION)

cc_need_program(lintian lintian)
cc_debian_arch(arch)
set(deb "${DEB_DIR}/connected-components_${VERSION}_${arch}.deb")
if(NOT EXISTS "${deb}")
  message(FATAL_ERROR "no ${deb}: the packaging_deb check builds it")
endif()

# lintian refuses to run as root unless told that it may.
set(root_args)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  set(root_args --allow-root)
endif()
execute_process(COMMAND "${lintian}" ${root_args} --info --display-info --fail-on error,warning
                        "${deb}"
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result STREQUAL "0")
  message(FATAL_ERROR "lintian ${deb} exited with ${result}:\n${out}")
endif()
message(STATUS "lintian ${deb}: no errors or warnings\n${out}")
