# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# The style checks: the C++ code keeps to .clang-format and .clang-tidy, the Python code to
# flake8 (.flake8), the shell scripts to shellcheck (.shellcheckrc) and the web page's scripts
# to eslint (platform/web/.eslintrc.json). A check whose tool is
# missing is still a test, one that fails and names the Debian package to install.
find_program(CLANG_FORMAT NAMES clang-format clang-format-14)
find_program(CLANG_TIDY NAMES clang-tidy clang-tidy-14)
find_package(Python3 COMPONENTS Interpreter)
find_program(FLAKE8 NAMES flake8)
find_program(SHELLCHECK NAMES shellcheck)
find_program(ESLINT NAMES eslint)

# cc_style_test (cmake/TestHelpers.cmake) runs a check in the source folder once its tool is
# found, and otherwise fails naming the package.
file(GLOB_RECURSE CC_STYLE_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/graph/*.cpp ${PROJECT_SOURCE_DIR}/graph/*.h
  ${PROJECT_SOURCE_DIR}/platform/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.h
  ${PROJECT_SOURCE_DIR}/ui/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.h
  ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h
  ${PROJECT_SOURCE_DIR}/tests/*.c
  ${PROJECT_SOURCE_DIR}/bench/*.cpp ${PROJECT_SOURCE_DIR}/bench/*.h
  ${PROJECT_SOURCE_DIR}/tools/*.cpp ${PROJECT_SOURCE_DIR}/tools/*.h)
cc_style_test(clang_format CLANG_FORMAT clang-format
              COMMAND ${CLANG_FORMAT} --dry-run --Werror ${CC_STYLE_SOURCES})

# Every shell script: *.sh and the CI entry point.
file(GLOB_RECURSE CC_SHELL_SCRIPTS CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/scripts/*.sh ${PROJECT_SOURCE_DIR}/tools/*.sh
  ${PROJECT_SOURCE_DIR}/tests/*.sh ${PROJECT_SOURCE_DIR}/.ci/*)
cc_style_test(shellcheck SHELLCHECK shellcheck COMMAND ${SHELLCHECK} ${CC_SHELL_SCRIPTS})

# flake8 finds the Python files in the folders itself.
cc_style_test(flake8 FLAKE8 flake8 COMMAND ${FLAKE8} tests tools scripts .ci)

# The page's scripts and its service worker: a syntax error, an undefined name (a part's
# import missing, a typo) or a warning of eslint's recommended rules fails. Debian's eslint
# keeps its modules in /usr/share/nodejs, where a Node from elsewhere does not look; the
# unix format needs no module beyond eslint's own.
cc_style_test(eslint ESLINT eslint
              COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
                      ${ESLINT} --format unix --max-warnings 0 platform/web)

# clang-tidy reads this build's compile database; once, in the optimised build. The passes are
# kept outside the clone by what clang-tidy reads of each file (scripts/clang-tidy-cached.py),
# so that only a file whose code, headers or configuration changed is checked again.
if(Python3_Interpreter_FOUND)
  set(cc_tidy_tool CLANG_TIDY)
  set(cc_tidy_package clang-tidy)
else()
  set(cc_tidy_tool Python3_Interpreter_FOUND)
  set(cc_tidy_package python3)
endif()
set(cc_tidy_script ${PROJECT_SOURCE_DIR}/scripts/clang-tidy-cached.py)
if(CC_BUILD_UI AND NOT CC_SANITIZE)
  cc_style_test(clang_tidy ${cc_tidy_tool} ${cc_tidy_package}
                COMMAND Python3::Interpreter ${cc_tidy_script} --clang-tidy=${CLANG_TIDY}
                        -p ${PROJECT_BINARY_DIR}
                        "${PROJECT_SOURCE_DIR}/(graph|platform|ui|tests|bench|tools)/")
  set_tests_properties(clang_tidy PROPERTIES TIMEOUT 1800 FAIL_REGULAR_EXPRESSION "(warning|error):")

  # The Windows cross build compiles sources of its own, and others with other macros: its
  # compile database goes through clang-tidy too, once scripts/build-windows.sh has made it,
  # beside the tests of the Windows program (label "windows").
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CC_WINDOWS_BUILD_DIR "${PROJECT_SOURCE_DIR}/build/windows"
        CACHE PATH "The Windows cross build (scripts/build-windows.sh)")
    # Only the files whose code differs for Windows: the others are this build's clang_tidy's.
    cc_style_test(clang_tidy_windows ${cc_tidy_tool} ${cc_tidy_package} LABELS windows
                  COMMAND ${CMAKE_COMMAND} -DPYTHON=${Python3_EXECUTABLE}
                          -DTIDY_SCRIPT=${cc_tidy_script} -DCLANG_TIDY=${CLANG_TIDY}
                          -DBUILD_DIR=${CC_WINDOWS_BUILD_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                          -DLINUX_BUILD_DIR=${PROJECT_BINARY_DIR}
                          -P ${CMAKE_CURRENT_LIST_DIR}/style/windows_clang_tidy.cmake)
    set_tests_properties(clang_tidy_windows PROPERTIES
                         TIMEOUT 1800 FAIL_REGULAR_EXPRESSION "(warning|error):")

    # The same for the web build (scripts/build-web.sh), beside the page's tests (label "web").
    set(CC_WEB_BUILD_DIR "${PROJECT_SOURCE_DIR}/build/web-build"
        CACHE PATH "The web build (scripts/build-web.sh)")
    find_program(CC_EMXX em++)
    cc_add_test_needing(clang_tidy_web NEEDS ${cc_tidy_tool} ${cc_tidy_package} CC_EMXX emscripten
                        LABELS style no-sanitize web WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        COMMAND ${CMAKE_COMMAND} -DPYTHON=${Python3_EXECUTABLE}
                                -DTIDY_SCRIPT=${cc_tidy_script} -DCLANG_TIDY=${CLANG_TIDY}
                                -DBUILD_DIR=${CC_WEB_BUILD_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                                -DLINUX_BUILD_DIR=${PROJECT_BINARY_DIR}
                                -P ${CMAKE_CURRENT_LIST_DIR}/style/web_clang_tidy.cmake)
    set_tests_properties(clang_tidy_web PROPERTIES
                         TIMEOUT 1800 FAIL_REGULAR_EXPRESSION "(warning|error):")
  endif()
endif()

# The platform layer's folders include downwards only (tests/style/check_layers.py names the
# order).
cc_style_test(layers Python3_Interpreter_FOUND python3
              COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/style/check_layers.py
                      ${PROJECT_SOURCE_DIR})

# Every source file names its licence in its first lines (tests/style/check_licence.py; its
# --fix writes the lines).
cc_style_test(licence Python3_Interpreter_FOUND python3
              COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/style/check_licence.py
                      ${PROJECT_SOURCE_DIR})
