// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// A fixed-size top-level window with a band of `borderWidth` pixels
// between its frame and its client area. The title bar asks for no system
// menu and no minimise, maximise or close box.
#pragma once

#include <QColor>
#include <QWidget>

namespace cc::platform {

class Form : public QWidget {
    Q_OBJECT

  public:
    explicit Form(QWidget* parent = nullptr);

    // Where the form's controls go; whatever reaches past it is cut off.
    [[nodiscard]] QWidget* ClientArea() const { return client_; }

    // Places the window's outer top-left corner on the screen and fixes
    // its client area to the given size.
    void SetBounds(int left, int top, int clientWidth, int clientHeight, int borderWidth);
    void SetBandColor(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* client_;
    QColor bandColor_ = Qt::black;
};

}  // namespace cc::platform
