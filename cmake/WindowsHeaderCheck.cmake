# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# cc_windows_header_check(TARGET...): every header listed among the targets' sources compiles
# after the whole of <windows.h>, whose macros (RGB, min, max, DrawText, CreateWindow, ...) and
# functions (Beep, Ellipse, LineTo, ...) share the global namespace with them. The program
# includes <windows.h> only where it talks to Win32, but a reader of these headers may well
# include it first. The check's source is written from the targets' own lists, so a header
# added to a target is checked without anyone listing it again; it is compiled with the
# program but linked into nothing.
function(cc_windows_header_check)
  set(includes "")
  foreach(target IN LISTS ARGN)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(source MATCHES "\\.h$")
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} OUTPUT_VARIABLE header)
        string(APPEND includes "#include \"${header}\"\n")
      endif()
    endforeach()
  endforeach()
  set(check ${CMAKE_BINARY_DIR}/windows_header_check.cpp)
  file(CONFIGURE OUTPUT ${check} CONTENT "#include <windows.h>\n\n${includes}" @ONLY)
  add_library(windows_header_check OBJECT ${check})
  target_link_libraries(windows_header_check PRIVATE ${ARGN} cc_warnings)
endfunction()
