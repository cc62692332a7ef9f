// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "LazyIconEngine.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace cc::ui {

LazyIconEngine::LazyIconEngine(std::vector<File> files, int largestListed)
    : largestListed_(largestListed) {
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return a.size < b.size; });
    entries_.reserve(files.size());
    for (File& file : files) {
        entries_.push_back({std::move(file), QIcon()});
    }
}

std::size_t LazyIconEngine::IndexFor(const QSize& size) const {
    const int wanted = std::max(size.width(), size.height());
    const auto found = std::find_if(entries_.begin(), entries_.end(), [wanted](const Entry& entry) {
        return entry.file.size >= wanted;
    });
    return found != entries_.end() ? static_cast<std::size_t>(found - entries_.begin())
                                   : entries_.size() - 1;
}

QIcon& LazyIconEngine::Decoded(const QSize& size) {
    Entry& entry = entries_[IndexFor(size)];
    if (entry.decoded.isNull()) {
        // The suffix names the format: without it Qt would first load every
        // image plugin to ask whether it reads the file.
        QImageReader reader(entry.file.path, QFileInfo(entry.file.path).suffix().toLatin1());
        reader.setAutoDetectImageFormat(false);
        // Qt's own engine for this one picture gives the disabled and
        // selected looks and the scaling down.
        entry.decoded.addPixmap(QPixmap::fromImageReader(&reader));
    }
    return entry.decoded;
}

void LazyIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                           QIcon::State state) {
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
}

QSize LazyIconEngine::actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) {
    if (entries_.empty()) {
        return {};
    }
    const int side = entries_[IndexFor(size)].file.size;
    return QSize(side, side).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(side, side));
}

QPixmap LazyIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    if (entries_.empty() || size.isEmpty()) {
        return {};
    }
    // In device pixels already: the inner icon must not scale for the
    // screen again.
    return Decoded(size).pixmap(size, 1.0, mode, state);
}

QList<QSize> LazyIconEngine::availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) {
    QList<QSize> sizes;
    for (const Entry& entry : entries_) {
        if (entry.file.size <= largestListed_) {
            sizes.append(QSize(entry.file.size, entry.file.size));
        }
    }
    return sizes;
}

QIconEngine* LazyIconEngine::clone() const {
    return new LazyIconEngine(*this);
}

QString LazyIconEngine::key() const {
    return QStringLiteral("LazyIconEngine");
}

bool LazyIconEngine::isNull() {
    return entries_.empty();
}

}  // namespace cc::ui
