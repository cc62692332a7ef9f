# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Two starts of the program must not show the same first graph: the seed of
# a build has to come from the clock, not only from what the process did
# before. Run with -DFIRST_GRAPH=<path of first_graph>.
execute_process(COMMAND ${FIRST_GRAPH} OUTPUT_VARIABLE first RESULT_VARIABLE firstResult)
execute_process(COMMAND ${FIRST_GRAPH} OUTPUT_VARIABLE second RESULT_VARIABLE secondResult)
if(NOT firstResult EQUAL 0 OR NOT secondResult EQUAL 0)
  message(FATAL_ERROR "first_graph failed: ${firstResult}, ${secondResult}")
endif()
string(REGEX MATCHALL "[0-9]+ [0-9]+\n" points "${first}")
list(LENGTH points count)
if(NOT count EQUAL 20)
  message(FATAL_ERROR "expected 20 points, got:\n${first}")
endif()
if(first STREQUAL second)
  message(FATAL_ERROR "two starts built the same first graph:\n${first}")
endif()
