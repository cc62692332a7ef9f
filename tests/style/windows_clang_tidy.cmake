# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Runs clang-tidy over the project's sources as the Windows cross build compiles them: from
# that build's compile database, for the cross compiler's target, with its C++ library's
# headers (clang finds the MinGW-w64 headers itself, but not libstdc++'s under GCC's folder).
# A file the Linux build LINUX_BUILD_DIR compiles too is left out when the project's own code
# in it (its lines and the project's headers', after the preprocessor) is the same for both:
# the Linux build's clang_tidy checks that code. What remains is the code that differs for
# Windows (its own files, and the ones that ask which system they are built for).
#
#   cmake -DPYTHON=python3 -DTIDY_SCRIPT=scripts/clang-tidy-cached.py -DCLANG_TIDY=clang-tidy \
#         -DBUILD_DIR=build/windows -DLINUX_BUILD_DIR=build/release -DSOURCE_DIR=. \
#         -P windows_clang_tidy.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cross_clang_tidy.cmake)
cc_require_database("build the Windows program first (scripts/build-windows.sh)")
set(cc_database "${BUILD_DIR}/compile_commands.json")

# The project's own sources, whatever their names: the files of the database under these
# folders. Qt's generated files live in the build folder, the resource script is not C++.
cc_source_pattern(cc_source_pattern "graph|platform|ui|tools")

file(READ "${cc_database}" cc_json)
string(JSON cc_count LENGTH "${cc_json}")
set(cc_compiler "")
math(EXPR cc_last "${cc_count} - 1")
foreach(cc_index RANGE ${cc_last})
  string(JSON cc_file GET "${cc_json}" ${cc_index} file)
  if(cc_file MATCHES "${cc_source_pattern}")
    string(JSON cc_command GET "${cc_json}" ${cc_index} command)
    separate_arguments(cc_words UNIX_COMMAND "${cc_command}")
    list(GET cc_words 0 cc_compiler)
    break()
  endif()
endforeach()
if(NOT cc_compiler)
  message(FATAL_ERROR "${cc_database} compiles none of the project's sources")
endif()

execute_process(COMMAND ${cc_compiler} -dumpmachine
                OUTPUT_VARIABLE cc_target OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE cc_result)
if(NOT cc_result EQUAL 0 OR NOT cc_target)
  message(FATAL_ERROR "${cc_compiler} -dumpmachine failed: is the cross compiler installed "
                      "(scripts/install-deps.sh windows)?")
endif()

# The compiler's own search list; only the C++ library's folders are taken, since GCC's
# builtin headers are not clang's.
execute_process(COMMAND ${cc_compiler} -E -x c++ -v -
                INPUT_FILE /dev/null OUTPUT_QUIET ERROR_VARIABLE cc_search)
string(REGEX MATCH "#include <\\.\\.\\.> search starts here:\n(.*)End of search list\\."
       cc_search "${cc_search}")
string(REPLACE "\n" ";" cc_search "${CMAKE_MATCH_1}")
set(cc_extra_args --extra-arg=--target=${cc_target})
foreach(cc_dir IN LISTS cc_search)
  string(STRIP "${cc_dir}" cc_dir)
  if(cc_dir MATCHES "/c\\+\\+(/|$)")
    list(APPEND cc_extra_args --extra-arg=-isystem${cc_dir})
  endif()
endforeach()
if(NOT cc_extra_args MATCHES "isystem")
  message(FATAL_ERROR "${cc_compiler} names no C++ library headers:\n${cc_search}")
endif()

cc_run_cross_clang_tidy(Windows "${cc_source_pattern}" ${cc_extra_args})
