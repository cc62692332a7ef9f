# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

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

# The Windows Installer package (windows/install_test.py), as a computer room deploys it: a
# silent install with its files, shortcut and entry, the installed program drawing and taking
# an OK, an upgrade from the same package at a lower version and the older one refused, a
# silent removal that leaves nothing, and an install that cannot complete, rolled back. Each
# builds or installs packages in a new prefix: some 20 to 40 s.
find_program(CC_MSIINFO msiinfo)
find_program(CC_WIXL wixl)
cc_add_driver_tests(${CMAKE_CURRENT_LIST_DIR}/windows/install_test.py PREFIX windows_msi_
                    PROGRAM ${CC_WINDOWS_PROGRAM}
                    NEEDS Python3_Interpreter_FOUND python3 CC_MSIINFO msitools CC_WIXL wixl
                    RUN Python3::Interpreter LABELS windows no-sanitize
                    CASES install 240 upgrade 300 remove 240 failed_install 240)

# What a Windows screen reader finds (windows/uia_test.py), through a stand-in for UI Automation
# (windows/uia): a uiautomationcore.dll that logs what Qt's bridge tells it and walks the window's
# providers, and a client that asks for them, both built for Windows with MinGW-w64 as test code.
find_program(CC_MINGW_CC x86_64-w64-mingw32-gcc)
set(cc_uia_source ${CMAKE_CURRENT_LIST_DIR}/windows/uia)
set(cc_uia_dir ${CMAKE_CURRENT_BINARY_DIR}/uia)
if(CC_MINGW_CC)
  set(cc_uia_flags -std=c11 -O2 -Wall -Wextra -Wconversion)
  if(CC_WERROR)
    list(APPEND cc_uia_flags -Werror)
  endif()
  # The same stand-in as Windows before 10 1709, which has no UiaRaiseNotificationEvent.
  set(cc_uia_old ${cc_uia_dir}/before-1709)
  set(cc_uia_outputs ${cc_uia_dir}/uiautomationcore.dll ${cc_uia_dir}/uia_client.exe
      ${cc_uia_old}/uiautomationcore.dll ${cc_uia_old}/uia_client.exe)
  add_custom_command(
    OUTPUT ${cc_uia_outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${cc_uia_old}
    COMMAND ${CC_MINGW_CC} ${cc_uia_flags} -shared -o ${cc_uia_dir}/uiautomationcore.dll
            ${cc_uia_source}/uiautomationcore.c -loleaut32
    COMMAND ${CC_MINGW_CC} ${cc_uia_flags} -DCC_UIA_BEFORE_1709 -shared
            -o ${cc_uia_old}/uiautomationcore.dll ${cc_uia_source}/uiautomationcore.c -loleaut32
    COMMAND ${CC_MINGW_CC} ${cc_uia_flags} -municode -o ${cc_uia_dir}/uia_client.exe
            ${cc_uia_source}/uia_client.c
    COMMAND ${CMAKE_COMMAND} -E copy ${cc_uia_dir}/uia_client.exe ${cc_uia_old}/
    DEPENDS ${cc_uia_source}/uiautomationcore.c ${cc_uia_source}/uia_json.h
            ${cc_uia_source}/uia_client.c
    COMMENT "The UI Automation stand-in for the Wine tests"
    VERBATIM)
  add_custom_target(uia_stand_in ALL DEPENDS ${cc_uia_outputs})
endif()
# The tree, Tab, Up and Down, OK by keys, by a click and by Invoke, an uncovering paint, OK
# where Windows predates 10 1709, and a field's text read by character, word and line. Each takes
# some 11 to 17 s, most of it the new prefix, with every core busy too.
set(cc_uia_cases tree tab up ok_keys ok_click uncover ok_before_1709 text)
set(cc_uia_timed)
foreach(cc_uia_case IN LISTS cc_uia_cases)
  list(APPEND cc_uia_timed ${cc_uia_case} 60)
endforeach()
cc_add_driver_tests(${CMAKE_CURRENT_LIST_DIR}/windows/uia_test.py PREFIX windows_uia_
                    PROGRAM ${CC_WINDOWS_PROGRAM}
                    NEEDS Python3_Interpreter_FOUND python3 CC_MINGW_CC gcc-mingw-w64-x86-64
                    RUN Python3::Interpreter LABELS windows no-sanitize CASES ${cc_uia_timed})
foreach(cc_uia_case IN LISTS cc_uia_cases)
  set_tests_properties(windows_uia_${cc_uia_case} PROPERTIES
                       ENVIRONMENT CC_UIA_STAND_IN=${cc_uia_dir})
endforeach()
