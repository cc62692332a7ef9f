# The window's benchmarks: one paint against a bare QPainter drawing, where a
# paint's time goes, resident memory over 100000 paints (window_bench); and
# start-up time and peak memory against the same window built from stock Qt
# widgets (startup_bench, Linux only: it forks and reads the children's
# rusage).

add_executable(window_bench window_bench.cpp)
target_link_libraries(window_bench
  PRIVATE mainwindow cc_test_support benchmark::benchmark Qt6::Test Qt6::GuiPrivate cc_warnings)
cc_precompile_headers(window_bench qt_test)

add_executable(stock_window stock_window.cpp)
target_link_libraries(stock_window PRIVATE Qt6::Widgets cc_warnings)
cc_precompile_headers(stock_window qt)
# The window's layout (Form1Layout.h) and colours (Color.h), and nothing else of the program's.
target_include_directories(stock_window PRIVATE ${PROJECT_SOURCE_DIR}/ui
                                                ${PROJECT_SOURCE_DIR}/platform/toolkit)
# The program's own backdrop, compiled in as the program has it.
qt_add_resources(stock_window stock_pictures
  PREFIX /pictures
  BASE ${PROJECT_SOURCE_DIR}/ui/pictures
  FILES ${PROJECT_SOURCE_DIR}/ui/pictures/backdrop.jpg)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_executable(startup_bench startup_bench.cpp)
  target_link_libraries(startup_bench PRIVATE cc_warnings)
  target_compile_definitions(startup_bench PRIVATE
    "CC_PROGRAM=\"$<TARGET_FILE:connected-components>\""
    "CC_STOCK_WINDOW=\"$<TARGET_FILE:stock_window>\"")
  add_dependencies(startup_bench connected-components stock_window)
endif()
