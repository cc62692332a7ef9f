// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The main window's layout: where each control sits and how large it is,
// the window's texts, and the sizes the paint draws with. The window
// (Form1Layout.cpp, Unit1.cpp) and the benchmarks' copies of it
// (bench/stock_window.cpp, bench/window_bench.cpp) take them from here; the
// tests keep their own expected numbers, so a change here shows there. The
// window's size is the exception: the page's style sheet and the end-to-end
// tests read it from here (cmake/WindowSize.cmake, tests/support/xdesk's
// layout.py), so keep the three lines below as they are written.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace cc::ui::layout {

// The window: its outer top-left corner on the screen, its client area and
// the band between the frame and the client area.
inline constexpr QPoint kWindowPosition{315, 210};
inline constexpr int kClientWidth = 329;
inline constexpr int kClientHeight = 263;
inline constexpr int kBorderWidth = 5;
inline constexpr QSize kWindowSize{kClientWidth + 2 * kBorderWidth,
                                   kClientHeight + 2 * kBorderWidth};

// The backdrop, in the client area: it starts above it and reaches past its
// right and bottom edges, which cut it off.
inline constexpr QRect kChart{0, -8, 409, 281};

// The controls, on the backdrop.
inline constexpr QRect kPaintBox{16, 16, 297, 121};
inline constexpr QPoint kLabel1{16, 176};  // labels are sized to their text
inline constexpr QPoint kLabel2{16, 208};
inline constexpr QRect kSpinEdit1{192, 168, 121, 22};
inline constexpr QRect kSpinEdit2{192, 200, 121, 22};
inline constexpr QRect kButton1{64, 240, 97, 25};
inline constexpr QRect kButton2{192, 240, 89, 25};

// The backdrop's title: one character a cell of kTitleCell pixels from
// kTitleOrigin, so the digits stand over the two panels.
inline constexpr QPoint kTitleOrigin{15, 11};
inline constexpr int kTitleCell = 7;
inline constexpr int kFontPixels = 11;

// The paint: a vertex is a kDisc x kDisc disc at its point, lines join the
// discs' centres, and the coloured copy stands kRightPanel to the right.
inline constexpr int kDisc = 5;
inline constexpr int kCentre = 2;
inline constexpr int kRightPanel = 150;

// The texts, in UTF-8.
inline constexpr const char* kCaption = "                        Поиск связных компонент графа";
inline constexpr const char* kChartTitle = "         1                      2          ";
inline constexpr const char* kLabel1Text = "Введите количество точек";
inline constexpr const char* kLabel2Text = "Введите расстояние";
inline constexpr const char* kButton1Text = "OK";
inline constexpr const char* kButton2Text = "CANCEL";
inline constexpr const char* kPictureName = "Граф";
inline constexpr const char* kUpArrowName = "Больше";
inline constexpr const char* kDownArrowName = "Меньше";

}  // namespace cc::ui::layout
