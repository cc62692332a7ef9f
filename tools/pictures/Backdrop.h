// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The window's backdrop: lightning on a night sky, and two dark boxes where
// the graph is drawn, divided by a near-black line.
#pragma once

#include <QImage>

namespace cc::pictures {

// Backdrop geometry in 1x pixels. Ranges are inclusive, as the window's layout uses them.
inline constexpr int kBackdropWidth = 361;
inline constexpr int kBackdropHeight = 282;
inline constexpr int kLeftBoxX0 = 7;
inline constexpr int kLeftBoxX1 = 139;
inline constexpr int kDividerX0 = 140;
inline constexpr int kDividerX1 = 141;
inline constexpr int kRightBoxX0 = 142;
inline constexpr int kRightBoxX1 = 283;
inline constexpr int kBoxY0 = 11;
inline constexpr int kBoxY1 = 158;

// The backdrop at 1x (kBackdropWidth x kBackdropHeight pixels) or 2x.
QImage drawBackdrop(int scale);

}  // namespace cc::pictures
