# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Qt's and GoogleTest's headers are most of what a source file of this project costs to parse:
# each build parses them once per kind of target into a precompiled header, which the targets
# of that kind share. A source still includes what it uses: clang-tidy reads every file without
# the precompiled header (scripts/clang-tidy-cached.py).
#
#   cc_precompile_headers(<target> <kind>)
#
#   qt        Qt Widgets
#   qt_test   Qt Widgets and Qt Test
#   qt_gtest  Qt Widgets, Qt Test and GoogleTest
#   gtest     GoogleTest and the standard library only (the engine's tests)
#
# Each kind's header is compiled by an object library of its own, cc_pch_<kind>, linked to the
# libraries the kind names; a target shares it only when it is compiled with the same options
# (GCC's -Winvalid-pch, an error with the warnings, says otherwise).

set(cc_pch_qt_headers
  <QtCore/QByteArray> <QtCore/QObject> <QtCore/QPointer> <QtCore/QString>
  <QtCore/QStringList> <QtCore/QTimer>
  <QtGui/QAccessible> <QtGui/QColor> <QtGui/QFont> <QtGui/QIcon> <QtGui/QImage>
  <QtGui/QPainter> <QtGui/QPixmap> <QtGui/QScreen> <QtGui/QWindow>
  <QtWidgets/QApplication> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
  <QtWidgets/QMessageBox> <QtWidgets/QPushButton> <QtWidgets/QToolButton>
  <QtWidgets/QWidget>)
set(cc_pch_qt_libraries Qt6::Widgets)
set(cc_pch_qt_test_headers ${cc_pch_qt_headers} <QtTest/QTest>)
set(cc_pch_qt_test_libraries Qt6::Widgets Qt6::Test)
set(cc_pch_qt_gtest_headers ${cc_pch_qt_test_headers} <gtest/gtest.h>)
set(cc_pch_qt_gtest_libraries Qt6::Widgets Qt6::Test GTest::gtest)
set(cc_pch_gtest_headers <gtest/gtest.h>)
set(cc_pch_gtest_libraries GTest::gtest)

function(cc_precompile_headers target kind)
  if(NOT DEFINED cc_pch_${kind}_headers)
    message(FATAL_ERROR "cc_precompile_headers(${target}): no kind ${kind}")
  endif()
  set(anchor cc_pch_${kind})
  if(NOT TARGET ${anchor})
    set(source ${CMAKE_BINARY_DIR}/${anchor}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header's own object.\n")
    add_library(${anchor} OBJECT ${source})
    target_link_libraries(${anchor} PRIVATE ${cc_pch_${kind}_libraries} cc_warnings)
    target_precompile_headers(${anchor} PRIVATE ${cc_pch_${kind}_headers})
    # Clang's precompiled header keeps its headers' times and refuses a header whose time
    # changed: in another clone, one that ccache gave, it would refuse them all.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_compile_options(${anchor} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${anchor})
endfunction()
