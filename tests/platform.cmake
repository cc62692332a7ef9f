# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Tests of the Qt-backed layer (spin edit, what a reader reads of its text and is told of its
# keys, backdrop chart, error box, the web mirror's JSON writer, the plain widgets' accessible
# interface): Qt Test on the offscreen platform, one executable per class.
foreach(cc_platform_test spinedit spineditaccessible readernews chart errorbox jsonwriter
        widgetaccessible)
  set(cc_target platform_${cc_platform_test}_test)
  add_executable(${cc_target} platform/${cc_platform_test}_test.cpp)
  set_target_properties(${cc_target} PROPERTIES AUTOMOC ON)
  target_link_libraries(${cc_target} PRIVATE platform cc_test_support Qt6::Test cc_warnings)
  cc_precompile_headers(${cc_target} qt_test)
  add_test(NAME ${cc_target} COMMAND ${cc_target})
  if(cc_platform_test STREQUAL "readernews")
    # It turns Qt's accessibility on through Qt's platform layer, as Qt's own tests do.
    target_link_libraries(${cc_target} PRIVATE Qt6::GuiPrivate)
  endif()
  # The timeout only stops a box left open from hanging the run.
  set_tests_properties(${cc_target} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 120)
endforeach()
