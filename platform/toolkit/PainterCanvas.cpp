// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "PainterCanvas.h"

#include <QPaintDevice>
#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cstdlib>

namespace cc::platform {

PainterCanvas::PainterCanvas(QPainter& painter) : painter_(painter), pen_(Qt::black, 1) {
    // Exact pixels: no antialiasing, and square caps, so a line lights both
    // its ends before one is cut off (see DrawLineWithoutEnd). A one-pixel
    // pen (not a cosmetic one) keeps lines in proportion on a scaled screen.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    // Unscaled, Qt puts a one-pixel pen's pixels right of and below the
    // line. Scaled, it fills the pen's outline, centred on the line, which
    // would put everything half a pixel up and to the left, out of the
    // panels' first row and column: the shapes go through the pixels'
    // centres instead, so each pixel is drawn on its own device pixels.
    const QPaintDevice* device = painter_.device();
    if (device != nullptr && device->devicePixelRatioF() != 1.0) {
        offset_ = 0.5;
        painter_.translate(offset_, offset_);
    }
    pen_.setCapStyle(Qt::SquareCap);
    painter_.setPen(pen_);
    painter_.setBrush(QBrush(Qt::white, Qt::SolidPattern));
}

void PainterCanvas::SetBrushColor(TColor color) {
    painter_.setBrush(QBrush(ToQColor(color), Qt::SolidPattern));
}

void PainterCanvas::SetPenColor(TColor color) {
    pen_.setColor(ToQColor(color));
    painter_.setPen(pen_);
}

void PainterCanvas::Ellipse(int left, int top, int right, int bottom) {
    // An outlined QRect covers one pixel more than its width and height.
    painter_.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void PainterCanvas::MoveTo(int x, int y) {
    position_ = QPoint(x, y);
}

void PainterCanvas::LineTo(int x, int y) {
    const QPoint end(x, y);
    // Qt marks a pixel for a line of no length; such a line leaves no mark.
    if (end != position_) {
        DrawLineWithoutEnd(position_, end);
    }
    position_ = end;
}

void PainterCanvas::DrawLineWithoutEnd(QPoint from, QPoint to) {
    // Qt lights the same pixels whichever way a line is drawn, so it cannot
    // leave out the end a line is drawn to. With square caps it lights both
    // ends; a clip that cuts off the end point's column (its row when the
    // line is steeper than 45 degrees) then takes off that end alone, as the
    // line has one pixel in each. Both ways of an edge so agree on every
    // other pixel.
    const QPoint delta = to - from;
    QPoint low(std::min(from.x(), to.x()), std::min(from.y(), to.y()));
    QPoint high(std::max(from.x(), to.x()), std::max(from.y(), to.y()));
    if (std::abs(delta.x()) >= std::abs(delta.y())) {
        if (delta.x() > 0) {
            high.rx() = to.x() - 1;
        } else {
            low.rx() = to.x() + 1;
        }
    } else if (delta.y() > 0) {
        high.ry() = to.y() - 1;
    } else {
        low.ry() = to.y() + 1;
    }
    // The kept pixels, where the painter's coordinates are their centres.
    const QRectF keep = QRectF(QRect(low, high)).translated(-offset_, -offset_);
    if (painter_.hasClipping()) {
        painter_.save();
        painter_.setClipRect(keep, Qt::IntersectClip);
        painter_.drawLine(from, to);
        painter_.restore();
    } else {
        painter_.setClipRect(keep);
        painter_.drawLine(from, to);
        painter_.setClipping(false);
    }
}

}  // namespace cc::platform
