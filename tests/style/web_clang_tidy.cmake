# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Runs clang-tidy over the project's sources as the web build compiles them: from that build's
# compile database, for emscripten's target and with its system headers (the target, the
# sysroot and the macros that em++ gives clang, from `em++ --cflags`). A file the Linux build
# LINUX_BUILD_DIR compiles too is left out when the project's own code in it is the same for
# both, as for the Windows build (windows_clang_tidy.cmake); what remains is the page's own
# files and the code that differs for it.
#
#   cmake -DPYTHON=python3 -DTIDY_SCRIPT=scripts/clang-tidy-cached.py -DCLANG_TIDY=clang-tidy \
#         -DBUILD_DIR=build/web-build -DLINUX_BUILD_DIR=build/release -DSOURCE_DIR=. \
#         -P web_clang_tidy.cmake
include(${CMAKE_CURRENT_LIST_DIR}/cross_clang_tidy.cmake)
cc_require_database("build the web page first (scripts/build-web.sh)")
cc_source_pattern(cc_source_pattern "graph|platform|ui")

execute_process(COMMAND em++ --cflags OUTPUT_VARIABLE cc_flags OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE cc_result)
if(NOT cc_result EQUAL 0 OR NOT cc_flags)
  message(FATAL_ERROR "em++ --cflags failed: is emscripten installed (scripts/install-deps.sh web)?")
endif()
# Only what decides which headers and macros the code sees; the code generator's own options
# (-mllvm ..., -f...) are the compiler's business.
separate_arguments(cc_flags UNIX_COMMAND "${cc_flags}")
set(cc_extra_args "")
list(LENGTH cc_flags cc_count)
set(cc_index 0)
while(cc_index LESS cc_count)
  list(GET cc_flags ${cc_index} cc_flag)
  math(EXPR cc_index "${cc_index} + 1")
  if((cc_flag STREQUAL "-target" OR cc_flag STREQUAL "-Xclang" OR cc_flag STREQUAL "-mllvm")
     AND cc_index LESS cc_count)
    list(GET cc_flags ${cc_index} cc_value)
    math(EXPR cc_index "${cc_index} + 1")
    if(cc_flag STREQUAL "-target")
      list(APPEND cc_extra_args --extra-arg=--target=${cc_value})
    elseif(cc_flag STREQUAL "-Xclang")
      list(APPEND cc_extra_args --extra-arg=-Xclang --extra-arg=${cc_value})
    endif()
  elseif(cc_flag MATCHES "^(-D|--sysroot=)")
    list(APPEND cc_extra_args --extra-arg=${cc_flag})
  endif()
endwhile()
if(NOT cc_extra_args MATCHES "--target=wasm32")
  message(FATAL_ERROR "em++ --cflags names no WebAssembly target: ${cc_flags}")
endif()

cc_run_cross_clang_tidy(web "${cc_source_pattern}" ${cc_extra_args})
