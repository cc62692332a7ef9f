# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# What the build, its package and its tests need to know in a cross build for another Linux
# architecture (arm64 under qemu): the package's Debian architecture, and how this machine runs
# a program of the build.

# The Debian architecture of the package when it is not this machine's (arm64 for
# aarch64-linux-gnu), else empty: CPack would name the build machine's.
set(CC_DEBIAN_ARCHITECTURE "")
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_LIBRARY_ARCHITECTURE)
  find_program(CC_DPKG_ARCHITECTURE dpkg-architecture REQUIRED)
  execute_process(COMMAND ${CC_DPKG_ARCHITECTURE} --host-type ${CMAKE_LIBRARY_ARCHITECTURE}
                          --query DEB_HOST_ARCH
                  OUTPUT_VARIABLE CC_DEBIAN_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()

# Natively a program runs as itself. With CMAKE_CROSSCOMPILING_EMULATOR it runs through a small
# script beside the build that starts it in the emulator: anything that takes a program path
# (help2man, the desktop tests, a test that starts a helper program) then runs it unchanged,
# with no binfmt handler registered on the machine.

# Sets <out> to the path that runs <target> here.
function(cc_host_command target out)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${out} "$<TARGET_FILE:${target}>" PARENT_SCOPE)
    return()
  endif()
  # Named like the program (on Linux the target's name), so that help2man and the tests see
  # the name they would see natively.
  set(script "${CMAKE_BINARY_DIR}/host-commands/${target}")
  set(${out} "${script}" PARENT_SCOPE)
  # Written once, however many callers ask for it.
  get_property(written GLOBAL PROPERTY CC_HOST_COMMANDS)
  if(target IN_LIST written)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY CC_HOST_COMMANDS ${target})
  set(words)
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
    string(REPLACE "'" "'\\''" word "${word}")
    string(APPEND words "'${word}' ")
  endforeach()
  file(GENERATE OUTPUT "${script}"
       CONTENT "#!/bin/sh\nexec ${words}'$<TARGET_FILE:${target}>' \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
endfunction()
