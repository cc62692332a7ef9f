// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// A backdrop: a picture stretched over the whole widget and one line of
// title text over it. Both are drawn once into a cached pixmap; a repaint
// copies from the cache.
#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include "Color.h"

namespace cc::platform {

class Chart : public QWidget {
    Q_OBJECT

  public:
    explicit Chart(QWidget* parent = nullptr);

    // `path` names the picture; a "@2x" picture beside it serves screens
    // scaled by more than one.
    void SetBackImage(const QString& path);

    // The title is laid out on a grid of fixed cells starting at `origin`
    // (its top-left), one character a cell, whatever the font's advances.
    void SetTitle(const QString& text, const QFont& font, TColor color, QPoint origin,
                  int cellWidth);

    // Identifies the cached backdrop (0 before the first paint), so a caller
    // can tell whether a paint had to rebuild it.
    [[nodiscard]] qint64 BackdropCacheKey() const { return cache_.cacheKey(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    const QPixmap& Backdrop();
    void DrawTitle(QPainter& painter) const;

    QString picturePath_;
    QString titleText_;
    QFont titleFont_;
    TColor titleColor_ = clBlue;
    QPoint titleOrigin_;
    int titleCellWidth_ = 0;
    QPixmap cache_;
};

}  // namespace cc::platform
