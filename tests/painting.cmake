# The painting of the two panels: the canvas calls of a paint, the colours,
# and the pixels of the real paint box on the offscreen platform.
if(NOT TARGET cc_test_support)
  add_library(cc_test_support INTERFACE)
  target_include_directories(cc_test_support INTERFACE ${CMAKE_CURRENT_LIST_DIR}/support)
  target_link_libraries(cc_test_support INTERFACE graph)
endif()

add_executable(painting_tests
  painting/main.cpp
  painting/PaintingSupport.h
  painting/RecordingCanvas.h
  painting/colour_test.cpp
  painting/pixels_test.cpp
  painting/sequence_test.cpp)
target_link_libraries(painting_tests
  PRIVATE mainwindow cc_test_support Qt6::Test GTest::gtest cc_warnings)
# Listing the tests opens no window, so discovery needs no platform.
gtest_discover_tests(painting_tests
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
