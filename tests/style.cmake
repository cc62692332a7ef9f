# The code keeps to .clang-format and .clang-tidy.
find_program(CLANG_FORMAT NAMES clang-format clang-format-14)
find_program(RUN_CLANG_TIDY NAMES run-clang-tidy run-clang-tidy-14)

file(GLOB_RECURSE CC_STYLE_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/graph/*.cpp ${PROJECT_SOURCE_DIR}/graph/*.h
  ${PROJECT_SOURCE_DIR}/platform/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.h
  ${PROJECT_SOURCE_DIR}/ui/*.cpp ${PROJECT_SOURCE_DIR}/ui/*.h
  ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h
  ${PROJECT_SOURCE_DIR}/bench/*.cpp ${PROJECT_SOURCE_DIR}/bench/*.h
  ${PROJECT_SOURCE_DIR}/tools/*.cpp ${PROJECT_SOURCE_DIR}/tools/*.h)

if(CLANG_FORMAT)
  add_test(NAME clang_format COMMAND ${CLANG_FORMAT} --dry-run --Werror ${CC_STYLE_SOURCES})
  set_tests_properties(clang_format PROPERTIES LABELS "style;no-sanitize")
endif()

if(RUN_CLANG_TIDY AND CC_BUILD_UI AND NOT CC_SANITIZE)
  add_test(NAME clang_tidy
    COMMAND ${RUN_CLANG_TIDY} -p ${PROJECT_BINARY_DIR} -quiet
            "${PROJECT_SOURCE_DIR}/(graph|platform|ui|tests|bench|tools)/")
  set_tests_properties(clang_tidy PROPERTIES LABELS "style;no-sanitize" TIMEOUT 1800
    FAIL_REGULAR_EXPRESSION "(warning|error):")
endif()
