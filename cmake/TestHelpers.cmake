# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# How the tests are registered. A test whose tools are missing is still a test: one that fails
# and names the Debian packages to install, so that a missing package never passes for a pass
# or drops a test from the run without a word.

# cc_add_test_needing(<name> NEEDS <variable> <package> [<variable> <package>...]
#                     [LABELS <label>...] [TIMEOUT <seconds>] [WORKING_DIRECTORY <dir>]
#                     COMMAND <command>...)
# Adds the test <name> running COMMAND when every <variable> is true (a found program, a
# found package); otherwise a test that fails and names the <package> of each false one.
function(cc_add_test_needing name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT;WORKING_DIRECTORY" "NEEDS;LABELS;COMMAND")
  set(needs ${arg_NEEDS})
  set(missing)
  while(needs)
    list(POP_FRONT needs variable package)
    if("${package}" STREQUAL "")
      message(FATAL_ERROR "cc_add_test_needing(${name}): NEEDS takes pairs of a variable and "
                          "a Debian package")
    endif()
    if(NOT ${variable})
      list(APPEND missing ${package})
    endif()
  endwhile()
  if(missing)
    list(REMOVE_DUPLICATES missing)
    list(JOIN missing " " packages)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo
             "${name} cannot run here: install the Debian packages ${packages}")
    set_tests_properties(${name} PROPERTIES WILL_FAIL ON)
  elseif(arg_WORKING_DIRECTORY)
    add_test(NAME ${name} COMMAND ${arg_COMMAND} WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
  else()
    add_test(NAME ${name} COMMAND ${arg_COMMAND})
  endif()
  if(arg_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}")
  endif()
  if(arg_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
  endif()
endfunction()

# cc_add_driver_tests(<driver> PREFIX <prefix> PROGRAM <program> RUN <command>...
#                     [NEEDS <variable> <package>...] [LABELS <label>...]
#                     CASES <case> <timeout> [<case> <timeout>...])
# One test <prefix><case> for each case of a test driver (a script that takes the case's name
# and the program): `RUN... <driver> <case> <program>`, within <timeout> seconds.
function(cc_add_driver_tests driver)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;PROGRAM" "RUN;NEEDS;LABELS;CASES")
  set(cases ${arg_CASES})
  while(cases)
    list(POP_FRONT cases case timeout)
    cc_add_test_needing(${arg_PREFIX}${case} NEEDS ${arg_NEEDS} LABELS ${arg_LABELS}
                        TIMEOUT ${timeout}
                        COMMAND ${arg_RUN} ${driver} ${case} ${arg_PROGRAM})
  endwhile()
endfunction()

# cc_style_test(<name> <tool variable> <package> [LABELS <label>...] COMMAND <command>...)
# A style check: COMMAND in the source folder once find_program has found the tool.
function(cc_style_test name tool package)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "LABELS;COMMAND")
  cc_add_test_needing(${name} NEEDS ${tool} ${package} LABELS style no-sanitize ${arg_LABELS}
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} COMMAND ${arg_COMMAND})
endfunction()
