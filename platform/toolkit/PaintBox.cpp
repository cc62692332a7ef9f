// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "PaintBox.h"

#include <QEvent>
#include <QExposeEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QWindow>
#include <stdexcept>
#include <utility>

#include "ErrorBox.h"
#include "PainterCanvas.h"

namespace cc::platform {

namespace {

// The part of the window an expose event uncovers. Qt 6 deprecates QExposeEvent::region() in
// favour of a QWindow's own paint events, which the window of a widget does not hand on; the
// region is read as Qt's QWidgetWindow reads it, from the event's protected member.
class ExposedRegion final : public QExposeEvent {
  public:
    ExposedRegion() = delete;

    static const QRegion& Of(const QExposeEvent& event) {
        return event.*(&ExposedRegion::m_region);
    }
};

}  // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);  // no background: the parent's shows
    setFocusPolicy(Qt::NoFocus);
}

void PaintBox::SetOnPaint(PaintHandler handler) {
    onPaint_ = std::move(handler);
}

Canvas& PaintBox::GetCanvas() const {
    if (canvas_ == nullptr) {
        throw std::logic_error("The paint box's canvas is only there during a paint");
    }
    return *canvas_;
}

void PaintBox::PaintOn(Canvas& canvas) {
    canvas_ = &canvas;
    const auto reset = qScopeGuard([this] { canvas_ = nullptr; });
    if (onPaint_) {
        onPaint_(this);
    }
}

void PaintBox::paintEvent(QPaintEvent* /*event*/) {
    painted_ = true;
    QPainter painter(this);
    PainterCanvas canvas(painter);
    RunHandler([&] { PaintOn(canvas); });
}

void PaintBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWindow* window = this->window()->windowHandle();
    if (window != nullptr && window != watchedWindow_) {
        if (watchedWindow_ != nullptr) {
            watchedWindow_->removeEventFilter(this);
        }
        watchedWindow_ = window;
        window->installEventFilter(this);
    }
}

bool PaintBox::eventFilter(QObject* watched, QEvent* event) {
    // Qt serves an uncovered part of a window from its backing store; the
    // area shows a fresh paint instead, as on a desktop without one.
    if (watched == watchedWindow_ && event->type() == QEvent::Expose && painted_) {
        RepaintExposed(ExposedRegion::Of(*static_cast<QExposeEvent*>(event)));
    }
    return QWidget::eventFilter(watched, event);
}

void PaintBox::RepaintExposed(const QRegion& windowRegion) {
    if (!isVisible() || windowRegion.isEmpty()) {
        return;
    }
    const QRegion mine = windowRegion.translated(-mapTo(window(), QPoint(0, 0))) & rect();
    if (!mine.isEmpty()) {
        repaint(mine);
    }
}

}  // namespace cc::platform
