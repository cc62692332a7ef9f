# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Runs the pictures test of a cross build under its emulator. qemu's user mode refuses the clone
# call by which Qt starts a child process (QProcess), so the generator runs from here, into an
# empty folder, and pictures_test compares what it wrote (CC_GENERATED_PICTURES) with the
# checked-in pictures, as it does on the build machine.
#
#   cmake -DTEST=<pictures_test, with its emulator> -DGENERATOR=<make_pictures command>
#         -DSCRATCH=<folder to write into> -P check_emulated.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var IN ITEMS TEST GENERATOR SCRATCH)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "${var} is not set: pass it with -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND ${GENERATOR} "${SCRATCH}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} exited with ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env "CC_GENERATED_PICTURES=${SCRATCH}" ${TEST}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pictures_test exited with ${result}")
endif()
