# Runs the pictures test of a cross build under its emulator. qemu's user mode refuses the clone
# call by which Qt starts a child process (QProcess), so pictures_test runs every test function
# but the generator's, and the generator runs from here instead: its output must be the
# checked-in set, byte for byte, as on the build machine.
#
#   cmake -DTEST=<pictures_test, with its emulator> -DGENERATOR=<make_pictures command>
#         -DPICTURES=<ui/pictures> -DSCRATCH=<empty folder to write into> -P check_emulated.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var IN ITEMS TEST GENERATOR PICTURES SCRATCH)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "${var} is not set: pass it with -D${var}=...")
  endif()
endforeach()
set(generator_function generatorReproducesCheckedInFiles)

execute_process(COMMAND ${TEST} -functions OUTPUT_VARIABLE listed RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pictures_test -functions exited with ${result}:\n${listed}")
endif()
string(REGEX MATCHALL "[A-Za-z0-9_]+\\(\\)" functions "${listed}")
list(TRANSFORM functions REPLACE "\\(\\)$" "")
# A renamed generator test would otherwise run nowhere.
if(NOT generator_function IN_LIST functions)
  message(FATAL_ERROR "pictures_test has no ${generator_function}:\n${listed}")
endif()
list(REMOVE_ITEM functions ${generator_function})
execute_process(COMMAND ${TEST} ${functions} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pictures_test ${functions} exited with ${result}")
endif()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND ${GENERATOR} "${SCRATCH}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} exited with ${result}")
endif()
file(GLOB written RELATIVE "${SCRATCH}" "${SCRATCH}/*")
file(GLOB expected RELATIVE "${PICTURES}" "${PICTURES}/*")
list(SORT written)
list(SORT expected)
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "the generator wrote ${written}; checked in are ${expected}")
endif()
foreach(name IN LISTS expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${PICTURES}/${name}" "${SCRATCH}/${name}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name} differs from the generator's output")
  endif()
endforeach()
message(STATUS "the generator reproduced ${expected} byte for byte")
