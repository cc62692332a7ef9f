# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Build time of the engine against the reference engine's plain program
# (tests/support/ReferenceEngine.h).
add_executable(graph_bench graph_bench.cpp)
target_link_libraries(graph_bench PRIVATE graph cc_test_support benchmark::benchmark cc_warnings)
