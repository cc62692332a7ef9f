# End-to-end tests of the real program on a real X server: each test starts its own Xvfb and
# openbox, runs connected-components there, drives it with xdotool and reads back window
# properties (xprop, xwininfo) and screen pixels (ImageMagick's import). Needs the Debian
# packages python3, xvfb, openbox, xdotool, x11-utils, xclip, wmctrl and imagemagick.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

find_package(Python3 COMPONENTS Interpreter)
# The drivers are this machine's Python: a cross build must not run it through the emulator.
if(TARGET Python3::Interpreter)
  set_property(TARGET Python3::Interpreter PROPERTY CROSSCOMPILING_EMULATOR "")
endif()
set(cc_desktop_driver ${CMAKE_CURRENT_LIST_DIR}/desktop/desktop_test.py)
# The program as this machine starts it (in a cross build, through the emulator).
cc_host_command(connected-components cc_program)

# name, timeout in seconds: every wait inside a test is bounded well below its timeout.
set(cc_desktop_tests
    start 60
    icon_name 60
    beep 60
    motif_hints 60
    close 90
    expose 90
    storm 240
    long_paste 60
    no_display 30)

# The command line: --help, --version and refusals without a display, the no-display messages,
# and Qt's options read on an Xvfb of the test's own named by -display alone (xvfb, x11-utils).
if(Python3_Interpreter_FOUND)
  add_test(NAME command_line
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/desktop/command_line_test.py
                   ${cc_program} ${PROJECT_VERSION})
  # Some 230 runs of the program, under the emulator in the arm64 build.
  set_tests_properties(command_line PROPERTIES TIMEOUT 240)
endif()

# The program on weston's headless backend, with and without Xwayland; needs the Debian
# packages weston, xwayland and qt6-wayland.
foreach(cc_case IN ITEMS native xwayland chosen_by_variable chosen_by_argument stale_display)
  if(Python3_Interpreter_FOUND)
    add_test(NAME wayland_${cc_case}
             COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/desktop/wayland_test.py
                     ${cc_case} ${cc_program})
    set_tests_properties(wayland_${cc_case} PROPERTIES TIMEOUT 90 LABELS "desktop;wayland")
  endif()
endforeach()

while(cc_desktop_tests)
  list(POP_FRONT cc_desktop_tests cc_name cc_timeout)
  if(Python3_Interpreter_FOUND)
    add_test(NAME desktop_${cc_name}
             COMMAND Python3::Interpreter ${cc_desktop_driver} ${cc_name}
                     ${cc_program})
  else()
    add_test(NAME desktop_${cc_name}
             COMMAND ${CMAKE_COMMAND} -E echo "python3 is missing: install the Debian package python3")
    set_tests_properties(desktop_${cc_name} PROPERTIES WILL_FAIL ON)
  endif()
  set_tests_properties(desktop_${cc_name} PROPERTIES TIMEOUT ${cc_timeout} LABELS desktop)
endwhile()

# The window at start and on a scaled screen (desktop/scale_test.py): active with the keyboard on
# OK, and at QT_SCALE_FACTOR 1.5 and 2 grown whole, drawing in its exact colours.
foreach(cc_name active_at_start scale_1.5 scale_2)
  if(Python3_Interpreter_FOUND)
    add_test(NAME desktop_${cc_name}
             COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/desktop/scale_test.py
                     ${cc_name} ${cc_program})
    set_tests_properties(desktop_${cc_name} PROPERTIES TIMEOUT 90 LABELS desktop)
  endif()
endforeach()

# What a screen reader finds, read through AT-SPI (Debian's at-spi2-core and python3-pyatspi)
# on a private session bus from dbus-run-session. pyatspi is a Debian package, so the test runs
# with the first Python that can import it (Debian's own when another python3 comes first).
find_program(CC_DBUS_RUN_SESSION dbus-run-session)
set(cc_atspi_python "")
foreach(cc_python ${Python3_EXECUTABLE} /usr/bin/python3)
  if(NOT cc_atspi_python AND EXISTS "${cc_python}")
    execute_process(COMMAND ${cc_python} -c "import pyatspi" RESULT_VARIABLE cc_import
                    OUTPUT_QUIET ERROR_QUIET)
    if(cc_import EQUAL 0)
      set(cc_atspi_python ${cc_python})
    endif()
  endif()
endforeach()
foreach(cc_name fields description)
  if(CC_DBUS_RUN_SESSION AND cc_atspi_python)
    add_test(NAME atspi_${cc_name}
             COMMAND ${CC_DBUS_RUN_SESSION} -- ${cc_atspi_python}
                     ${CMAKE_CURRENT_LIST_DIR}/desktop/atspi_test.py ${cc_name}
                     ${cc_program})
  else()
    add_test(NAME atspi_${cc_name}
             COMMAND ${CMAKE_COMMAND} -E echo
                     "dbus-run-session or pyatspi is missing: install the Debian packages dbus, at-spi2-core and python3-pyatspi")
    set_tests_properties(atspi_${cc_name} PROPERTIES WILL_FAIL ON)
  endif()
  set_tests_properties(atspi_${cc_name} PROPERTIES TIMEOUT 90 LABELS "desktop;atspi")
endforeach()

# What Orca (Debian's orca) says on the way through the window, on a private bus as above; without
# orca installed the test fails and names the package.
if(CC_DBUS_RUN_SESSION AND cc_atspi_python)
  add_test(NAME orca_speech
           COMMAND ${CC_DBUS_RUN_SESSION} -- ${cc_atspi_python}
                   ${CMAKE_CURRENT_LIST_DIR}/desktop/orca_test.py speech
                   ${cc_program})
else()
  add_test(NAME orca_speech
           COMMAND ${CMAKE_COMMAND} -E echo
                   "dbus-run-session or pyatspi is missing: install the Debian packages dbus, at-spi2-core, python3-pyatspi and orca")
  set_tests_properties(orca_speech PROPERTIES WILL_FAIL ON)
endif()
set_tests_properties(orca_speech PROPERTIES TIMEOUT 120 LABELS desktop)
