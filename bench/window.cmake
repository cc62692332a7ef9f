# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# The window's benchmarks: one paint against a bare QPainter drawing, where a
# paint's time goes, resident memory over 100000 paints (window_bench); and
# start-up time and peak memory against the same window built from stock Qt
# widgets (startup_bench, Linux only: it forks and reads the children's
# rusage).

add_executable(window_bench window_bench.cpp)
target_link_libraries(window_bench
  PRIVATE mainwindow cc_test_support benchmark::benchmark Qt6::Test Qt6::GuiPrivate cc_warnings)
cc_precompile_headers(window_bench qt_test)

add_subdirectory(stock)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_executable(startup_bench startup_bench.cpp)
  target_link_libraries(startup_bench PRIVATE cc_warnings)
  target_compile_definitions(startup_bench PRIVATE
    "CC_PROGRAM=\"$<TARGET_FILE:connected-components>\""
    "CC_STOCK_WINDOW=\"$<TARGET_FILE:stock_window>\"")
  add_dependencies(startup_bench connected-components stock_window)
endif()
