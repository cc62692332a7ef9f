# End-to-end tests of the Windows program under Wine (tests/windows): each test starts its own
# Xvfb, openbox and Wine prefix and drives connected-components.exe as the desktop tests drive
# the Linux program. scripts/build-windows.sh builds the program; scripts/test.sh runs these
# (label "windows") after it. Needs the Debian packages of the desktop tests and wine64.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

set(CC_WINDOWS_PROGRAM "${PROJECT_SOURCE_DIR}/build/windows/connected-components.exe"
    CACHE FILEPATH "The Windows program the Wine tests run")
find_package(Python3 COMPONENTS Interpreter)
# Registers the cases of one driver: name, timeout in seconds, pairwise. A Wine prefix takes some
# 10 s to set up, a start some 5 s.
function(cc_add_windows_tests driver)
  cc_add_driver_tests(${driver} PREFIX windows_ PROGRAM ${CC_WINDOWS_PROGRAM}
                      NEEDS Python3_Interpreter_FOUND python3 RUN Python3::Interpreter
                      LABELS windows no-sanitize CASES ${ARGN})
endfunction()

# The frame, the task-bar entry, the title, painting, uncovering, the clamps and closing.
cc_add_windows_tests(${CMAKE_CURRENT_LIST_DIR}/windows/windows_test.py
    frame 180
    task_bar 180
    title 180
    paint 180
    uncover 240
    uncover_composited 240
    clamps 300
    close 420)

# The program as a new user meets it (windows/windows_behaviour_test.py): active at start and
# ready for the keyboard, at Windows' display scales of 125, 150 and 200 %, under the desktop
# tests' input storm and over thousands of paints.
cc_add_windows_tests(${CMAKE_CURRENT_LIST_DIR}/windows/windows_behaviour_test.py
    active_at_start 180
    scale_125 240
    scale_150 240
    scale_200 240
    storm 900
    long_paste 180
    soak 900)
