// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "Form.h"

#include <QPainter>
#include <QPalette>

#include "WindowFrame.h"

namespace cc::platform {

Form::Form(QWidget* parent) : QWidget(parent, TitleBarOnlyFlags()), client_(new QWidget(this)) {
    // Whatever kind of window the frame needs (a tool window on Windows),
    // closing the form ends the program.
    setAttribute(Qt::WA_QuitOnClose);
    // Qt repaints every widget whose colours differ between an active and
    // an inactive window when the window is activated or deactivated (the
    // Windows palette's do). Here a repaint of the drawing area draws a new
    // graph: switching to another window must repaint nothing.
    QPalette colours = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colourRole = static_cast<QPalette::ColorRole>(role);
        colours.setBrush(QPalette::Inactive, colourRole,
                         colours.brush(QPalette::Active, colourRole));
    }
    setPalette(colours);
}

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
    PrepareFrame(this);
}

}  // namespace cc::platform
