# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Checks the pictures under ui/pictures: they show what tools/make_pictures draws, and
# they have the sizes, format and layout the window relies on. Meant to be include()d from
# tests/CMakeLists.txt; it needs the make_pictures target, so the window must be built.
if(TARGET make_pictures)
  add_executable(pictures_test "${CMAKE_CURRENT_LIST_DIR}/pictures/pictures_test.cpp")
  set_target_properties(pictures_test PROPERTIES AUTOMOC ON)
  target_link_libraries(pictures_test PRIVATE Qt6::Gui Qt6::Test cc_warnings)
  cc_host_command(make_pictures cc_make_pictures)
  get_filename_component(cc_pictures_dir "${CMAKE_CURRENT_LIST_DIR}/../ui/pictures" ABSOLUTE)
  target_compile_definitions(pictures_test PRIVATE
    "CC_MAKE_PICTURES=\"${cc_make_pictures}\""
    "CC_PICTURES_DIR=\"${cc_pictures_dir}\"")
  add_dependencies(pictures_test make_pictures)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    # Under qemu Qt cannot start the generator itself; the script runs it (check_emulated.cmake).
    string(REPLACE ";" "$<SEMICOLON>" cc_emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
    add_test(NAME pictures_test
             COMMAND ${CMAKE_COMMAND} "-DTEST=${cc_emulator}$<SEMICOLON>$<TARGET_FILE:pictures_test>"
                     -DGENERATOR=${cc_make_pictures}
                     -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/pictures_generated
                     -P ${CMAKE_CURRENT_LIST_DIR}/pictures/check_emulated.cmake)
  else()
    add_test(NAME pictures_test COMMAND pictures_test)
  endif()
  set_tests_properties(pictures_test PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()
