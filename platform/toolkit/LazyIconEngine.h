// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// An icon made of picture files, one a size, each read and decoded only
// when a size it serves is first asked for: a window icon costs nothing at
// start-up where the window system never asks for it, and only the sizes
// it asks for where it does.
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <cstddef>
#include <limits>
#include <vector>

namespace cc::ui {

class LazyIconEngine : public QIconEngine {
  public:
    struct File {
        int size;      // the picture's width and height
        QString path;  // any path QImageReader reads, a resource's among them
    };

    // availableSizes() names the pictures up to `largestListed` pixels;
    // larger ones still serve a sharper screen's requests for those sizes.
    explicit LazyIconEngine(std::vector<File> files,
                            int largestListed = std::numeric_limits<int>::max());

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

  private:
    struct Entry {
        File file;
        QIcon decoded;  // empty until first asked for
    };

    // The smallest picture at least as large as `size` each way, else the
    // largest: icons scale down, never up.
    [[nodiscard]] std::size_t IndexFor(const QSize& size) const;
    // That picture, read on the first call.
    QIcon& Decoded(const QSize& size);

    std::vector<Entry> entries_;  // by size, smallest first
    int largestListed_;
};

}  // namespace cc::ui
