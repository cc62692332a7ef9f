# The window's benchmarks: one paint against a bare QPainter drawing, where a
# paint's time goes, resident memory over 100000 paints (window_bench); and
# start-up time and peak memory against a minimal Qt program (startup_bench,
# Linux only: it forks and reads the children's rusage).
find_package(Qt6 REQUIRED COMPONENTS Test)

add_executable(window_bench window_bench.cpp)
target_link_libraries(window_bench
  PRIVATE mainwindow benchmark::benchmark Qt6::Test cc_warnings)

add_executable(minimal_window minimal_window.cpp)
target_link_libraries(minimal_window PRIVATE Qt6::Widgets cc_warnings)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_executable(startup_bench startup_bench.cpp)
  target_link_libraries(startup_bench PRIVATE cc_warnings)
  target_compile_definitions(startup_bench PRIVATE
    "CC_PROGRAM=\"$<TARGET_FILE:connected-components>\""
    "CC_MINIMAL_WINDOW=\"$<TARGET_FILE:minimal_window>\"")
  add_dependencies(startup_bench connected-components minimal_window)
endif()
