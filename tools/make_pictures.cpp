// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Draws the window's backdrop picture (1x and 2x) and the program icon's PNGs.
//
// Usage: make_pictures OUTDIR
//
// The files are checked in under ui/pictures (the Windows icon, icon.ico, is made from the PNGs
// by icotool: the `pictures` target in tools/CMakeLists.txt does both), and tests/pictures
// regenerates and compares them, so what the pictures show must not depend on the run or the
// CPU. Hence a seeded random source of our own (pictures/Random.h), only +, -, *, /, sqrt and
// floor in the drawing maths (pictures/Raster.h: no libm transcendental functions, whose last
// bits vary between libraries), and our own rasterising instead of QPainter's antialiased paths,
// whose blending routines Qt picks per CPU at run time. QPainter only does plain aliased
// rectangle fills. The files' bytes also depend on Qt's encoders (libjpeg, zlib).

#include <QDir>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdio>

#include "Backdrop.h"
#include "Encoding.h"
#include "Icon.h"

namespace {

using namespace cc::pictures;

bool writeAll(const QDir& dir) {
    for (const int scale : {1, 2}) {
        const QString name =
            scale == 1 ? QStringLiteral("backdrop.jpg") : QStringLiteral("backdrop@2x.jpg");
        if (!writeJpeg(drawBackdrop(scale), dir.filePath(name))) {
            return false;
        }
    }
    const auto writeIcon = [&dir](int size) {
        const QByteArray png = encodePng(drawIcon(size));
        return !png.isEmpty() &&
               writeFile(dir.filePath(QStringLiteral("icon-%1.png").arg(size)), png);
    };
    return std::ranges::all_of(std::array{16, 32, 48, 64, 128, 256}, writeIcon);
}

}  // namespace

int main(int argc, char** argv) {
    // Runs in builds and tests without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        (void)std::fprintf(stderr, "usage: make_pictures OUTDIR\n");
        return 2;
    }
    const QDir dir(args.at(1));
    if (!QDir().mkpath(dir.path())) {
        (void)std::fprintf(stderr, "make_pictures: cannot create %s\n", qPrintable(dir.path()));
        return 1;
    }
    return writeAll(dir) ? 0 : 1;
}
