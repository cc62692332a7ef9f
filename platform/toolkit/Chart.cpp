// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "Chart.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace cc::platform {

namespace {

QString HighResolutionPath(const QString& path) {
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("@2x.") +
           info.suffix();
}

}  // namespace

Chart::Chart(QWidget* parent) : QWidget(parent) {
    // Qt need not clear the widget before a paint, since the backdrop covers all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Chart::SetBackImage(const QString& path) {
    picturePath_ = path;
    cache_ = QPixmap();
    update();
}

void Chart::SetTitle(const QString& text, const QFont& font, TColor color, QPoint origin,
                     int cellWidth) {
    titleText_ = text;
    titleFont_ = font;
    titleColor_ = color;
    titleOrigin_ = origin;
    titleCellWidth_ = cellWidth;
    cache_ = QPixmap();
    update();
}

void Chart::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPixmap& backdrop = Backdrop();
    const qreal ratio = backdrop.devicePixelRatio();
    for (const QRect& rect : event->region()) {
        // The source is in the pixmap's device pixels, the target in widget units: at ratio 1.5, x
        // 10 and width 20 become 15 and 30.
        const QRectF source(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio,
                            rect.height() * ratio);
        painter.drawPixmap(QRectF(rect), backdrop, source);
    }
}

void Chart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    cache_ = QPixmap();
}

const QPixmap& Chart::Backdrop() {
    const qreal ratio = devicePixelRatioF();
    // The ratio can change without a resize, as on a move to another screen. Both sizes round
    // alike: 101 wide at 1.5 is 152 here and below.
    if (!cache_.isNull() && cache_.devicePixelRatio() == ratio && cache_.size() == size() * ratio) {
        return cache_;
    }
    QImage picture;
    if (ratio > 1.0) {
        picture.load(HighResolutionPath(picturePath_));
    }
    if (picture.isNull()) {
        picture.load(picturePath_);
    }
    cache_ = QPixmap(size() * ratio);
    cache_.setDevicePixelRatio(ratio);
    cache_.fill(Qt::black);
    QPainter painter(&cache_);
    // When no picture loads, the title stands on plain black.
    if (!picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size())), picture);
    }
    DrawTitle(painter);
    return cache_;
}

void Chart::DrawTitle(QPainter& painter) const {
    if (titleText_.isEmpty()) {
        return;
    }
    painter.setFont(titleFont_);
    painter.setPen(ToQColor(titleColor_));
    const int height = QFontMetrics(titleFont_).height();
    for (qsizetype i = 0; i < titleText_.size(); ++i) {
        // A space draws nothing but still uses up its cell, since the position comes from i.
        if (titleText_[i].isSpace()) {
            continue;
        }
        const QRect cell(titleOrigin_.x() + static_cast<int>(i) * titleCellWidth_, titleOrigin_.y(),
                         titleCellWidth_, height);
        painter.drawText(cell, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                         QString(titleText_[i]));
    }
}

}  // namespace cc::platform
