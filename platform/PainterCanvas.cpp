#include "PainterCanvas.h"

PainterCanvas::PainterCanvas(QPainter& painter) : painter_(painter), pen_(Qt::black, 1) {
    // Exact pixels: no antialiasing, and a flat cap so a line stops short
    // of its end point. A one-pixel pen (not a cosmetic one) keeps lines in
    // proportion on a scaled screen.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    pen_.setCapStyle(Qt::FlatCap);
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
        painter_.drawLine(position_, end);
    }
    position_ = end;
}
