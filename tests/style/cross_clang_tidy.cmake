# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# What the clang-tidy runs over the cross builds share (windows_clang_tidy.cmake,
# web_clang_tidy.cmake): the build's compile database, the pattern of the project's own
# sources in it, and the cached clang-tidy over them, leaving out a file whose project code is
# the same in the Linux build LINUX_BUILD_DIR (that build's clang_tidy checks it).

# Fails unless BUILD_DIR has a compile database; how_to_build says what makes it.
function(cc_require_database how_to_build)
  if(NOT EXISTS "${BUILD_DIR}/compile_commands.json")
    message(FATAL_ERROR "${BUILD_DIR}/compile_commands.json is missing: ${how_to_build}")
  endif()
endfunction()

# Sets out_var to a regular expression for the .cpp files under SOURCE_DIR's folders.
function(cc_source_pattern out_var folders)
  string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" pattern "${SOURCE_DIR}")
  set(${out_var} "^${pattern}/(${folders})/.*\\.cpp$" PARENT_SCOPE)
endfunction()

# Runs the cached clang-tidy over BUILD_DIR's files matching pattern, with the extra
# arguments that follow; what names the build in the failure.
function(cc_run_cross_clang_tidy what pattern)
  execute_process(COMMAND ${PYTHON} ${TIDY_SCRIPT} --clang-tidy=${CLANG_TIDY} -p ${BUILD_DIR}
                          --skip-same-as=${LINUX_BUILD_DIR} ${ARGN} "${pattern}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "clang-tidy found faults in the ${what} build's sources")
  endif()
endfunction()
