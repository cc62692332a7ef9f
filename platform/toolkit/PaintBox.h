// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// A drawing area with no background of its own: whatever lies under it
// shows wherever its paint handler draws nothing.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "Canvas.h"

class QWindow;

namespace cc::platform {

class PaintBox : public QWidget {
    Q_OBJECT

  public:
    using PaintHandler = std::function<void(QObject* sender)>;

    explicit PaintBox(QWidget* parent = nullptr);

    void SetOnPaint(PaintHandler handler);

    // The canvas of the paint under way; valid only inside the handler.
    [[nodiscard]] Canvas& GetCanvas() const;

    // Runs the paint handler on `canvas` (the widget's own paints go
    // through here with a canvas over the screen).
    void PaintOn(Canvas& canvas);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RepaintExposed(const QRegion& windowRegion);

    PaintHandler onPaint_;
    Canvas* canvas_ = nullptr;
    QPointer<QWindow> watchedWindow_;
    bool painted_ = false;
};

}  // namespace cc::platform
