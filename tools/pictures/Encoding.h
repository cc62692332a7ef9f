// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The pictures' files: the backdrop as baseline JPEG, the icons as PNG, with
// the settings the checked-in files were made with.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace cc::pictures {

// Writes `image` as a baseline JPEG; tells standard error why when it cannot.
bool writeJpeg(const QImage& image, const QString& path);

// `image` as the smallest PNG Qt writes; empty when it cannot.
QByteArray encodePng(const QImage& image);

// Writes `bytes` to `path`; tells standard error why when it cannot.
bool writeFile(const QString& path, const QByteArray& bytes);

}  // namespace cc::pictures
