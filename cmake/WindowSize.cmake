# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# The window's outer size, read from the one place it is written, ui/Form1Layout.h (its client
# area and the band around it), for what is not C++: the page's style sheet is configured with
# it. Sets CC_WINDOW_WIDTH and CC_WINDOW_HEIGHT in the caller's scope.
function(cc_read_window_size)
  set(layout ${PROJECT_SOURCE_DIR}/ui/Form1Layout.h)
  file(READ ${layout} text)
  foreach(name IN ITEMS kClientWidth kClientHeight kBorderWidth)
    if(NOT text MATCHES "constexpr int ${name} = ([0-9]+);")
      message(FATAL_ERROR "${layout} no longer says `constexpr int ${name} = N;`")
    endif()
    set(${name} ${CMAKE_MATCH_1})
  endforeach()
  math(EXPR width "${kClientWidth} + 2 * ${kBorderWidth}")
  math(EXPR height "${kClientHeight} + 2 * ${kBorderWidth}")
  set(CC_WINDOW_WIDTH ${width} PARENT_SCOPE)
  set(CC_WINDOW_HEIGHT ${height} PARENT_SCOPE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${layout})
endfunction()
