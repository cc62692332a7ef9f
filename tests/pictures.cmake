# Checks the pictures under ui/pictures: tools/make_pictures reproduces them byte for byte, and
# they have the sizes, format and layout the window relies on. Meant to be include()d from
# tests/CMakeLists.txt; it needs the make_pictures target, so the window must be built.
if(TARGET make_pictures)
  find_package(Qt6 REQUIRED COMPONENTS Gui Test)
  add_executable(pictures_test "${CMAKE_CURRENT_LIST_DIR}/pictures/pictures_test.cpp")
  set_target_properties(pictures_test PROPERTIES AUTOMOC ON)
  target_link_libraries(pictures_test PRIVATE Qt6::Gui Qt6::Test cc_warnings)
  get_filename_component(cc_pictures_dir "${CMAKE_CURRENT_LIST_DIR}/../ui/pictures" ABSOLUTE)
  target_compile_definitions(pictures_test PRIVATE
    "CC_MAKE_PICTURES=\"$<TARGET_FILE:make_pictures>\""
    "CC_PICTURES_DIR=\"${cc_pictures_dir}\"")
  add_dependencies(pictures_test make_pictures)
  add_test(NAME pictures_test COMMAND pictures_test)
  set_tests_properties(pictures_test PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()
