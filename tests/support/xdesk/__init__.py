# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

"""What the end-to-end tests know and do, a module a job. The test files
(tests/desktop, tests/windows) import from the modules what they use.

failure         TestFailure, check, wait_for, a missing command named by its package
children        processes that end with the test, whatever ends it
desktop         Xvfb and openbox on a free display (Desktop, session)
weston          weston's headless Wayland desktop and its scene graph
window_manager  what the window asks of the window manager, as xprop and xwininfo read it
pixels          screenshots as RGB pixels
clipboard       the CLIPBOARD selection, read and owned through xclip
layout          the program's names, caption, title and the layout of its window
program         the running program seen from outside, and the ways to close it
drawing         the drawing's checks the Linux and the Windows program share
scaled          the window and its drawing at a display scale (ScaledProgram)
scaled_text     each control's text, whole and grown by the scale
storm           the input storm and the long paste
words           the accessible names and the picture's description
atspi           the accessible tree as a screen reader reads it (Reader)
orca            Orca run for a test, one at a time, and what it says (Orca, OrcaTurn)
bell            the X server's bell, heard through XKB
wine            the Windows program under Wine (WinePrefix, WineProgram)
runner          one named test of a test file, as ctest runs it
"""
