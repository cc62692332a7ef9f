# End-to-end tests of the real program on a real X server: each test starts its own Xvfb and
# openbox, runs connected-components there, drives it with xdotool and reads back window
# properties (xprop, xwininfo) and screen pixels (ImageMagick's import). Needs the Debian
# packages python3, xvfb, openbox, xdotool, x11-utils, xclip, wmctrl and imagemagick.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

find_package(Python3 COMPONENTS Interpreter)
set(cc_desktop_driver ${CMAKE_CURRENT_LIST_DIR}/desktop/desktop_test.py)

# name, timeout in seconds: every wait inside a test is bounded well below its timeout.
set(cc_desktop_tests
    start 60
    motif_hints 60
    close 90
    expose 90
    storm 240
    long_paste 60
    no_display 30)

while(cc_desktop_tests)
  list(POP_FRONT cc_desktop_tests cc_name cc_timeout)
  if(Python3_Interpreter_FOUND)
    add_test(NAME desktop_${cc_name}
             COMMAND Python3::Interpreter ${cc_desktop_driver} ${cc_name}
                     $<TARGET_FILE:connected-components>)
  else()
    add_test(NAME desktop_${cc_name}
             COMMAND ${CMAKE_COMMAND} -E echo "python3 is missing: install the Debian package python3")
    set_tests_properties(desktop_${cc_name} PROPERTIES WILL_FAIL ON)
  endif()
  set_tests_properties(desktop_${cc_name} PROPERTIES TIMEOUT ${cc_timeout} LABELS desktop)
endwhile()
