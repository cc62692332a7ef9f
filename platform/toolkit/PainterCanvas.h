// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// A Canvas that draws with a QPainter.
#pragma once

#include <QPainter>
#include <QPoint>

#include "Canvas.h"

namespace cc::platform {

class PainterCanvas final : public Canvas {
  public:
    explicit PainterCanvas(QPainter& painter);

    void SetBrushColor(TColor color) override;
    void SetPenColor(TColor color) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

  private:
    void DrawLineWithoutEnd(QPoint from, QPoint to);

    QPainter& painter_;
    QPen pen_;
    QPoint position_;
    qreal offset_ = 0.0;  // of the painter's coordinates, in pixels
};

}  // namespace cc::platform
