#include "Form.h"

#include <QPainter>

Form::Form(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      client_(new QWidget(this)) {}

void Form::SetBounds(int left, int top, int clientWidth, int clientHeight, int borderWidth) {
    client_->setGeometry(borderWidth, borderWidth, clientWidth, clientHeight);
    setFixedSize(clientWidth + 2 * borderWidth, clientHeight + 2 * borderWidth);
    move(left, top);
}

void Form::SetBandColor(const QColor& color) {
    bandColor_ = color;
    update();
}

void Form::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), bandColor_);
}
