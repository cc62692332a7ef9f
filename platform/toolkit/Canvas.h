// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The drawing operations a paint handler uses. Coordinates are pixels of
// the surface, origin top-left, y downward.
#pragma once

#include "Color.h"

namespace cc::platform {

class Canvas {
  public:
    Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    virtual ~Canvas() = default;

    // Fill colour of figures; the brush is solid.
    virtual void SetBrushColor(TColor color) = 0;
    // Colour of outlines and lines; the pen is solid and one pixel wide.
    virtual void SetPenColor(TColor color) = 0;
    // The ellipse inscribed in the box: it covers the pixels from left to
    // right - 1 and top to bottom - 1, filled with the brush, outlined with
    // the pen.
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    // Makes (x, y) the current position; draws nothing.
    virtual void MoveTo(int x, int y) = 0;
    // Draws from the current position to (x, y), leaving out (x, y) itself,
    // and makes (x, y) the current position.
    virtual void LineTo(int x, int y) = 0;
};

}  // namespace cc::platform
