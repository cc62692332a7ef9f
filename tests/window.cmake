# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Tests of the main window (layout, start state, buttons, keys, closing, the
# error box from a paint, the icon, what a screen reader is told after OK): Qt
# Test on the offscreen platform against the real TForm1, one executable per
# class.

# The announcement test turns Qt's accessibility on through Qt's platform layer, as Qt's own
# tests do: the offscreen platform has no screen reader to ask for it. Its headers are Debian's
# qt6-base-private-dev.
find_package(Qt6 COMPONENTS GuiPrivate QUIET)
set(cc_window_tests window buttons icon)
if(TARGET Qt6::GuiPrivate)
  list(APPEND cc_window_tests announce)
else()
  add_test(NAME window_announce_test
           COMMAND ${CMAKE_COMMAND} -E echo
                   "Qt's private headers are missing: install the Debian package qt6-base-private-dev")
  set_tests_properties(window_announce_test PROPERTIES WILL_FAIL ON)
endif()

foreach(cc_window_test IN LISTS cc_window_tests)
  set(cc_target window_${cc_window_test}_test)
  add_executable(${cc_target} window/${cc_window_test}_test.cpp window/ShownWindow.h)
  set_target_properties(${cc_target} PROPERTIES AUTOMOC ON)
  target_include_directories(${cc_target} PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/window)
  target_link_libraries(${cc_target} PRIVATE mainwindow cc_test_support Qt6::Test cc_warnings)
  cc_precompile_headers(${cc_target} qt_test)
  if(cc_window_test STREQUAL "announce")
    target_link_libraries(${cc_target} PRIVATE Qt6::GuiPrivate)
  endif()
  add_test(NAME ${cc_target} COMMAND ${cc_target})
  # The timeout only stops a box left open from hanging the run.
  set_tests_properties(${cc_target} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 120)
endforeach()

# The drawn graph in words: the plural forms, the counts and the sentence, and the description a
# paint leaves for the graph it drew (GoogleTest, with a QApplication, offscreen).
add_executable(window_description_tests window/description_test.cpp support/GTestQtMain.cpp)
target_link_libraries(window_description_tests
  PRIVATE mainwindow cc_test_support Qt6::Test GTest::gtest cc_warnings)
cc_precompile_headers(window_description_tests qt_gtest)
gtest_discover_tests(window_description_tests
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
