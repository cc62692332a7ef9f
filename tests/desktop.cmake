# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# End-to-end tests of the real program on a real X server: each test starts its own Xvfb and
# openbox, runs connected-components there, drives it with xdotool and reads back window
# properties (xprop, xwininfo) and screen pixels (ImageMagick's import). Needs the Debian
# packages python3, xvfb, openbox, xdotool, x11-utils, xclip, wmctrl and imagemagick; without
# python3 each test fails and says so, and the drivers name any other package that is missing.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

find_package(Python3 COMPONENTS Interpreter)
# The drivers are this machine's Python: a cross build must not run it through the emulator.
if(TARGET Python3::Interpreter)
  set_property(TARGET Python3::Interpreter PROPERTY CROSSCOMPILING_EMULATOR "")
endif()
set(cc_python NEEDS Python3_Interpreter_FOUND python3 RUN Python3::Interpreter)
# The program as this machine starts it (in a cross build, through the emulator).
cc_host_command(connected-components cc_program)
set(cc_desktop ${CMAKE_CURRENT_LIST_DIR}/desktop)

# The command line: --help, --version and refusals without a display, the no-display messages,
# and Qt's options read on an Xvfb of the test's own named by -display alone (xvfb, x11-utils).
# Some 230 runs of the program: the arm64 test preset leaves them to the release build's run, as
# under the emulator they would take some ten times the processor time for the same code.
cc_add_test_needing(command_line NEEDS Python3_Interpreter_FOUND python3 TIMEOUT 240
                    COMMAND Python3::Interpreter ${cc_desktop}/command_line_test.py
                            ${cc_program} ${PROJECT_VERSION})

# Under the emulator the storm's work takes some ten times the processor time it takes natively,
# and on a busy machine the emulated program gets a fraction of a processor for it.
set(cc_storm_timeout 240)
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(cc_storm_timeout 900)
endif()

# name, timeout in seconds: every wait inside a test is bounded well below its timeout.
cc_add_driver_tests(${cc_desktop}/desktop_test.py PREFIX desktop_ PROGRAM ${cc_program}
                    ${cc_python} LABELS desktop
                    CASES start 60
                          icon_name 60
                          icon_sizes 60
                          beep 60
                          motif_hints 60
                          close 90
                          expose 90
                          storm ${cc_storm_timeout}
                          long_paste 60
                          no_display 30)

# The window at start and on a scaled screen (desktop/scale_test.py): active with the keyboard on
# OK, and at QT_SCALE_FACTOR 1.5 and 2 grown whole, drawing in its exact colours.
cc_add_driver_tests(${cc_desktop}/scale_test.py PREFIX desktop_ PROGRAM ${cc_program}
                    ${cc_python} LABELS desktop
                    CASES active_at_start 90 scale_1.5 90 scale_2 90)

# The program on weston's headless backend, with and without Xwayland; needs the Debian
# packages weston, xwayland and qt6-wayland.
cc_add_driver_tests(${cc_desktop}/wayland_test.py PREFIX wayland_ PROGRAM ${cc_program}
                    ${cc_python} LABELS desktop wayland
                    CASES native 90 xwayland 90 chosen_by_variable 90 chosen_by_argument 90
                          stale_display 90)

# What a screen reader finds, read through AT-SPI (Debian's at-spi2-core and python3-pyatspi)
# on a private session bus from dbus-run-session. pyatspi is a Debian package, so the test runs
# with the first Python that can import it (Debian's own when another python3 comes first).
find_program(CC_DBUS_RUN_SESSION dbus-run-session)
find_program(CC_ATSPI_BUS_LAUNCHER at-spi-bus-launcher
             PATHS /usr/libexec /usr/lib/at-spi2-core NO_DEFAULT_PATH)
set(cc_atspi_python "")
foreach(cc_python_here ${Python3_EXECUTABLE} /usr/bin/python3)
  if(NOT cc_atspi_python AND EXISTS "${cc_python_here}")
    execute_process(COMMAND ${cc_python_here} -c "import pyatspi" RESULT_VARIABLE cc_import
                    OUTPUT_QUIET ERROR_QUIET)
    if(cc_import EQUAL 0)
      set(cc_atspi_python ${cc_python_here})
    endif()
  endif()
endforeach()
set(cc_atspi NEEDS CC_DBUS_RUN_SESSION dbus-daemon CC_ATSPI_BUS_LAUNCHER at-spi2-core
                   cc_atspi_python python3-pyatspi
              RUN ${CC_DBUS_RUN_SESSION} -- ${cc_atspi_python})
cc_add_driver_tests(${cc_desktop}/atspi_test.py PREFIX atspi_ PROGRAM ${cc_program}
                    ${cc_atspi} LABELS desktop atspi
                    CASES fields 90 description 90 tree 90 news 90)

# What Orca (Debian's orca) says on the way through the window, and moving through a field's text
# by character and by word, on a private bus as above; without orca installed the test fails and
# names the package. It waits its turn behind another Orca of the same user, which would refuse
# to start beside it.
cc_add_driver_tests(${cc_desktop}/orca_test.py PREFIX orca_ PROGRAM ${cc_program}
                    ${cc_atspi} LABELS desktop
                    CASES speech 330 text 330)
