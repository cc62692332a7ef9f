# Tests of the main window (layout, start state, buttons, keys, closing, the
# error box from a paint, the icon): Qt Test on the offscreen platform against
# the real TForm1, one executable per class.

foreach(cc_window_test window buttons icon)
  set(cc_target window_${cc_window_test}_test)
  add_executable(${cc_target} window/${cc_window_test}_test.cpp window/ShownWindow.h)
  set_target_properties(${cc_target} PROPERTIES AUTOMOC ON)
  target_include_directories(${cc_target} PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/window ${CMAKE_CURRENT_LIST_DIR}/platform)
  target_link_libraries(${cc_target} PRIVATE mainwindow cc_test_support Qt6::Test cc_warnings)
  add_test(NAME ${cc_target} COMMAND ${cc_target})
  # The timeout only stops a box left open from hanging the run.
  set_tests_properties(${cc_target} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 120)
endforeach()
