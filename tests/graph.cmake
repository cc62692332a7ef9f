# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# The engine's tests: GoogleTest only, no Qt.

add_executable(graph_tests
  graph/build_test.cpp
  graph/distance_rule_test.cpp
  graph/draws_test.cpp
  graph/joining_test.cpp
  graph/labelling_test.cpp
  graph/reference_test.cpp)
# graph_internal: the joining and distance rule tests check the inner parts
# one by one.
target_link_libraries(graph_tests
  PRIVATE graph_internal cc_test_support GTest::gtest_main cc_warnings)
cc_precompile_headers(graph_tests gtest)
gtest_discover_tests(graph_tests)

# Replaces the global operator new and delete, so it needs a process of its
# own.
add_executable(graph_alloc_failure_tests graph/alloc_failure_test.cpp)
target_link_libraries(graph_alloc_failure_tests
  PRIVATE graph cc_test_support GTest::gtest_main cc_warnings)
cc_precompile_headers(graph_alloc_failure_tests gtest)
gtest_discover_tests(graph_alloc_failure_tests)

# Two processes in a row must build different first graphs.
add_executable(graph_first_graph graph/first_graph.cpp)
target_link_libraries(graph_first_graph PRIVATE graph cc_warnings)
cc_host_command(graph_first_graph cc_first_graph)
add_test(NAME graph_first_graphs_differ_between_starts
  COMMAND ${CMAKE_COMMAND} -DFIRST_GRAPH=${cc_first_graph}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/graph/check_first_graphs.cmake)
