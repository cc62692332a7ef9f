# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# The painting of the two panels: the canvas calls of a paint, the colours,
# and the pixels of the real paint box on the offscreen platform.
add_executable(painting_tests
  support/GTestQtMain.cpp
  painting/PaintingSupport.h
  painting/colour_test.cpp
  painting/pixels_test.cpp
  painting/sequence_test.cpp)
target_link_libraries(painting_tests
  PRIVATE mainwindow cc_test_support Qt6::Test GTest::gtest cc_warnings)
cc_precompile_headers(painting_tests qt_gtest)
# Listing the tests opens no window, so discovery needs no platform.
gtest_discover_tests(painting_tests
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
