# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Makes the Windows icon, icon.ico, from the icon's PNGs: the sizes Windows asks for (16, 32 and
# 48 pixels, and 256 for the largest views), each stored as the PNG itself, as Windows Vista and
# later read them. icotool writes the directory and the entries; nothing of it is ours.
#
#   cmake -DPICTURES=<ui/pictures> -P make_icon.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED PICTURES)
  message(FATAL_ERROR "PICTURES is not set: pass it with -DPICTURES=...")
endif()
find_program(ICOTOOL icotool)
if(NOT ICOTOOL)
  message(FATAL_ERROR "icotool is missing: install the Debian package icoutils")
endif()
set(raw)
foreach(size IN ITEMS 16 32 48 256)
  list(APPEND raw "--raw=${PICTURES}/icon-${size}.png")
endforeach()
execute_process(COMMAND ${ICOTOOL} --create --output=${PICTURES}/icon.ico ${raw}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "icotool exited with ${result}")
endif()
