#include "Form.h"

#include <QPainter>

#include "Application.h"
#include "WindowManagerHints.h"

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

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window exists but is not yet mapped: the window manager reads
    // the hints when it maps it.
    AskForTitleBarOnly(this);
    // Task lists that label a window by its icon name show the program's
    // title; the caption stays as it is.
    if (!Application::Title().isEmpty()) {
        SetIconName(this, Application::Title());
    }
}
