// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "Encoding.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <cstdio>

namespace cc::pictures {

namespace {

// The lightning's thin branches and glow keep their shape; the file stays small enough to be
// compiled into the program.
constexpr int kJpegQuality = 93;

}  // namespace

bool writeJpeg(const QImage& image, const QString& path) {
    QImageWriter writer(path, "jpeg");
    writer.setQuality(kJpegQuality);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    if (!writer.write(image)) {
        (void)std::fprintf(stderr, "make_pictures: cannot write %s: %s\n", qPrintable(path),
                           qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

QByteArray encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Qt takes 0..100 here and maps it onto zlib's levels; 100 is the smallest file.
    writer.setCompression(100);
    if (!writer.write(image)) {
        (void)std::fprintf(stderr, "make_pictures: cannot encode PNG: %s\n",
                           qPrintable(writer.errorString()));
        return {};
    }
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        (void)std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace cc::pictures
