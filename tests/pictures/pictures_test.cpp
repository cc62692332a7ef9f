// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The pictures under ui/pictures: they must show what tools/make_pictures draws now, and have the
// shape the window relies on (the backdrop's two dark boxes are where the graph is drawn, in
// white, cyan and red). What they show is compared, not their bytes: a new libjpeg or zlib may
// encode the same drawing into other bytes, and that alone is no fault (the test says so).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#ifndef CC_MAKE_PICTURES
#error "CC_MAKE_PICTURES must name the make_pictures executable"
#endif
#ifndef CC_PICTURES_DIR
#error "CC_PICTURES_DIR must name the checked-in picture folder"
#endif

namespace {

// What the generator writes; icon.ico is made from the PNGs by icotool.
const QStringList kDrawnFiles = {
    QStringLiteral("backdrop.jpg"), QStringLiteral("backdrop@2x.jpg"),
    QStringLiteral("icon-16.png"),  QStringLiteral("icon-32.png"),
    QStringLiteral("icon-48.png"),  QStringLiteral("icon-64.png"),
    QStringLiteral("icon-128.png"), QStringLiteral("icon-256.png"),
};

// How far a JPEG encoder may move the backdrop's pixels, in levels of 255 per channel: the
// largest change of any pixel, and the mean change over all of them. Encoding the backdrop again
// with libjpeg's other DCT methods (float, fast integer) or with input smoothing, as a new
// encoder might, stays within these; a change to the drawing moves whole strokes and areas by
// far more. PNG is lossless: its pixels must be the same exactly.
constexpr int kJpegLargestChange = 16;
constexpr double kJpegMeanChange = 0.5;

QString picturePath(const QString& name) {
    return QDir(QStringLiteral(CC_PICTURES_DIR)).filePath(name);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

unsigned byteAt(const QByteArray& data, qsizetype i) {
    return static_cast<unsigned char>(data.at(i));
}
unsigned be16(const QByteArray& data, qsizetype i) {
    return byteAt(data, i) << 8 | byteAt(data, i + 1);
}
unsigned le16(const QByteArray& data, qsizetype i) {
    return byteAt(data, i) | byteAt(data, i + 1) << 8;
}
std::uint32_t le32(const QByteArray& data, qsizetype i) {
    return le16(data, i) | static_cast<std::uint32_t>(le16(data, i + 2)) << 16;
}

struct JpegSegment {
    unsigned marker;  // the byte after 0xFF
    QByteArray payload;
};

// The marker segments from SOI up to the start of the scan, or nothing if the file is not laid out
// as JPEG segments.
std::optional<std::vector<JpegSegment>> jpegHeaderSegments(const QByteArray& data) {
    if (data.size() < 4 || be16(data, 0) != 0xffd8) {
        return std::nullopt;
    }
    std::vector<JpegSegment> segments;
    qsizetype pos = 2;
    while (pos + 4 <= data.size()) {
        if (byteAt(data, pos) != 0xff) {
            return std::nullopt;
        }
        const unsigned marker = byteAt(data, pos + 1);
        const qsizetype length = be16(data, pos + 2);
        if (length < 2 || pos + 2 + length > data.size()) {
            return std::nullopt;
        }
        segments.push_back({marker, data.mid(pos + 4, length - 2)});
        if (marker == 0xda) {  // SOS: entropy-coded data follows
            return segments;
        }
        pos += 2 + length;
    }
    return std::nullopt;
}

struct Rgb {
    int r;
    int g;
    int b;
};

Rgb rgbAt(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

bool isWhiteish(Rgb c) {
    return std::min({c.r, c.g, c.b}) >= 220;
}

// Violet: blue leads, red well present, green clearly below both.
bool isViolet(Rgb c) {
    return c.b >= 120 && c.r >= c.b / 3 && c.g + 30 <= c.r && c.r < c.b;
}

bool isCyan(Rgb c) {
    return c.r <= 90 && c.g >= 190 && c.b >= 190;
}

bool isRed(Rgb c) {
    return c.r >= 190 && c.g <= 110 && c.b <= 110;
}

// The largest and the mean change between two pictures of one size, per channel.
struct Change {
    int largest = 0;
    QPoint where;
    double mean = 0.0;
};

Change changeBetween(const QImage& a, const QImage& b) {
    Change change;
    double total = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Rgb p = rgbAt(a, x, y);
            const Rgb q = rgbAt(b, x, y);
            for (const int d : {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) {
                total += d;
                if (d > change.largest) {
                    change.largest = d;
                    change.where = {x, y};
                }
            }
        }
    }
    change.mean = total / (3.0 * a.width() * a.height());
    return change;
}

// Empty when the checked-in picture shows what the generator drew, else what differs.
QString differenceShown(const QString& name, const QByteArray& checkedIn,
                        const QByteArray& generated) {
    const QImage was = QImage::fromData(checkedIn).convertToFormat(QImage::Format_ARGB32);
    const QImage now = QImage::fromData(generated).convertToFormat(QImage::Format_ARGB32);
    if (was.isNull() || now.isNull()) {
        return QStringLiteral("%1 does not decode").arg(name);
    }
    if (was.size() != now.size()) {
        return QStringLiteral("%1 is %2 x %3, the generator draws %4 x %5")
            .arg(name)
            .arg(was.width())
            .arg(was.height())
            .arg(now.width())
            .arg(now.height());
    }
    if (!name.endsWith(QLatin1String(".jpg"))) {
        return was == now ? QString() : QStringLiteral("%1 shows other pixels").arg(name);
    }
    const Change change = changeBetween(was, now);
    if (change.largest > kJpegLargestChange || change.mean > kJpegMeanChange) {
        return QStringLiteral(
                   "%1 shows another picture: a pixel at (%2, %3) is %4 levels off, the "
                   "mean %5 (an encoder may change them by %6 and %7)")
            .arg(name)
            .arg(change.where.x())
            .arg(change.where.y())
            .arg(change.largest)
            .arg(change.mean, 0, 'f', 3)
            .arg(kJpegLargestChange)
            .arg(kJpegMeanChange);
    }
    return {};
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void checkedInPicturesShowWhatTheGeneratorDraws();

    void backdropIsBaselineJfif_data();
    void backdropIsBaselineJfif();

    void backdropBoxesAreDarkAndSkyIsLit_data();
    void backdropBoxesAreDarkAndSkyIsLit();

    void iconPngsHaveTheirSizes_data();
    void iconPngsHaveTheirSizes();

    void icoHoldsTheIconPngs();
};

void PicturesTest::checkedInPicturesShowWhatTheGeneratorDraws() {
    // Under an emulator, which cannot start the generator from here, the test runs it beforehand
    // and names the folder it wrote (tests/pictures/check_emulated.cmake).
    QString generated = qEnvironmentVariable("CC_GENERATED_PICTURES");
    QTemporaryDir out;
    if (generated.isEmpty()) {
        QVERIFY(out.isValid());
        QProcess generator;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        generator.setProcessEnvironment(env);
        generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        generator.start(QStringLiteral(CC_MAKE_PICTURES), {out.path()});
        QVERIFY2(generator.waitForFinished(-1), qPrintable(generator.errorString()));
        QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
        QCOMPARE(generator.exitCode(), 0);
        generated = out.path();
    }

    // Exactly the drawn set, so a new picture cannot be left out of this comparison.
    QStringList written = QDir(generated).entryList(QDir::Files, QDir::Name);
    QStringList expected = kDrawnFiles;
    expected.sort();
    QCOMPARE(written, expected);

    for (const QString& name : kDrawnFiles) {
        const QByteArray checkedIn = readAll(picturePath(name));
        QVERIFY2(!checkedIn.isEmpty(), qPrintable(name + QStringLiteral(" is missing")));
        const QByteArray drawn = readAll(QDir(generated).filePath(name));
        if (drawn == checkedIn) {
            continue;
        }
        const QString difference = differenceShown(name, checkedIn, drawn);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        qWarning(
            "%s: the generator's bytes differ from the checked-in file's, but the picture is "
            "the same (a new encoder?); write the pictures anew to take its bytes",
            qPrintable(name));
    }
}

void PicturesTest::backdropIsBaselineJfif_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1x") << QStringLiteral("backdrop.jpg") << 361 << 282;
    QTest::newRow("2x") << QStringLiteral("backdrop@2x.jpg") << 722 << 564;
}

void PicturesTest::backdropIsBaselineJfif() {
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);

    const QByteArray data = readAll(picturePath(name));
    const auto segments = jpegHeaderSegments(data);
    QVERIFY2(segments.has_value(), "not a well-formed JPEG header");

    // JFIF first, density in dots per inch (unit 1), 72 both ways.
    QVERIFY(!segments->empty());
    const JpegSegment& app0 = segments->front();
    QCOMPARE(app0.marker, 0xe0U);
    QVERIFY(app0.payload.size() >= 12);
    QCOMPARE(app0.payload.left(5), QByteArray("JFIF\0", 5));
    QCOMPARE(byteAt(app0.payload, 7), 1U);
    QCOMPARE(be16(app0.payload, 8), 72U);
    QCOMPARE(be16(app0.payload, 10), 72U);

    // One baseline frame (SOF0), and no other kind, progressive (SOF2) above all.
    int baselineFrames = 0;
    for (const JpegSegment& s : *segments) {
        const bool isFrame = s.marker >= 0xc0 && s.marker <= 0xcf && s.marker != 0xc4 &&
                             s.marker != 0xc8 && s.marker != 0xcc;
        if (!isFrame) {
            continue;
        }
        QVERIFY2(s.marker == 0xc0,
                 qPrintable(
                     QStringLiteral("frame marker 0xFF%1").arg(s.marker, 2, 16, QLatin1Char('0'))));
        ++baselineFrames;
        QVERIFY(s.payload.size() >= 6);
        QCOMPARE(byteAt(s.payload, 0), 8U);  // bits per sample
        QCOMPARE(be16(s.payload, 1), static_cast<unsigned>(height));
        QCOMPARE(be16(s.payload, 3), static_cast<unsigned>(width));
        QCOMPARE(byteAt(s.payload, 5), 3U);  // colour, not greyscale
    }
    QCOMPARE(baselineFrames, 1);

    const QImage image = QImage::fromData(data, "JPEG");
    QCOMPARE(image.size(), QSize(width, height));
    QVERIFY(!image.isGrayscale());
}

void PicturesTest::backdropBoxesAreDarkAndSkyIsLit_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    QTest::newRow("1x") << QStringLiteral("backdrop.jpg") << 1;
    QTest::newRow("2x") << QStringLiteral("backdrop@2x.jpg") << 2;
}

void PicturesTest::backdropBoxesAreDarkAndSkyIsLit() {
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage image(picturePath(name));
    QVERIFY(!image.isNull());

    // Inclusive 1x ranges, as the window lays the graph out on them.
    struct Range {
        int first;
        int last;
    };
    const Range boxesY{11, 158};
    const Range leftBoxX{7, 139};
    const Range dividerX{140, 141};
    const Range rightBoxX{142, 283};
    const auto first = [scale](Range r) { return r.first * scale; };
    const auto last = [scale](Range r) { return r.last * scale + scale - 1; };

    // Every pixel of each box, less a 2-pixel border for JPEG ringing, is dark slate-blue.
    constexpr int kRinging = 2;
    for (const Range boxX : {leftBoxX, rightBoxX}) {
        for (int y = first(boxesY) + kRinging; y <= last(boxesY) - kRinging; ++y) {
            for (int x = first(boxX) + kRinging; x <= last(boxX) - kRinging; ++x) {
                const Rgb c = rgbAt(image, x, y);
                QVERIFY2(std::max({c.r, c.g, c.b}) <= 110 && c.b > c.r,
                         qPrintable(QStringLiteral("box pixel (%1, %2) is %3,%4,%5")
                                        .arg(x)
                                        .arg(y)
                                        .arg(c.r)
                                        .arg(c.g)
                                        .arg(c.b)));
            }
        }
    }

    // The dividing line is near-black, darker than the boxes beside it.
    for (int y = first(boxesY) + kRinging; y <= last(boxesY) - kRinging; ++y) {
        for (int x = first(dividerX); x <= last(dividerX); ++x) {
            const Rgb c = rgbAt(image, x, y);
            QVERIFY2(std::max({c.r, c.g, c.b}) <= 40,
                     qPrintable(QStringLiteral("divider pixel (%1, %2) is %3,%4,%5")
                                    .arg(x)
                                    .arg(y)
                                    .arg(c.r)
                                    .arg(c.g)
                                    .arg(c.b)));
        }
    }

    // Outside the boxes: lightning, white cores with violet glow.
    int white = 0;
    int violet = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inBoxes = x >= first(leftBoxX) && x <= last(rightBoxX) &&
                                 y >= first(boxesY) && y <= last(boxesY);
            if (inBoxes) {
                continue;
            }
            const Rgb c = rgbAt(image, x, y);
            white += isWhiteish(c) ? 1 : 0;
            violet += isViolet(c) ? 1 : 0;
        }
    }
    QVERIFY2(white >= 200 * scale * scale, qPrintable(QString::number(white)));
    QVERIFY2(violet >= 200 * scale * scale, qPrintable(QString::number(violet)));
}

void PicturesTest::iconPngsHaveTheirSizes_data() {
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        QTest::newRow(qPrintable(QString::number(size))) << size;
    }
}

void PicturesTest::iconPngsHaveTheirSizes() {
    QFETCH(int, size);
    const QString name = QStringLiteral("icon-%1.png").arg(size);
    const QByteArray data = readAll(picturePath(name));
    QVERIFY(data.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage image = QImage::fromData(data, "PNG");
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());

    // A rounded square: see-through corner, opaque middle.
    QVERIFY(qAlpha(image.pixel(0, 0)) < 128);
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);

    // Both component colours survive at every size.
    bool cyan = false;
    bool red = false;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (qAlpha(image.pixel(x, y)) == 255) {
                cyan = cyan || isCyan(rgbAt(image, x, y));
                red = red || isRed(rgbAt(image, x, y));
            }
        }
    }
    QVERIFY(cyan);
    QVERIFY(red);
}

void PicturesTest::icoHoldsTheIconPngs() {
    const QByteArray ico = readAll(picturePath(QStringLiteral("icon.ico")));
    QVERIFY(ico.size() >= 6);
    QCOMPARE(le16(ico, 0), 0U);  // reserved
    QCOMPARE(le16(ico, 2), 1U);  // icon, not cursor
    const std::vector<int> sizes = {16, 32, 48, 256};
    QCOMPARE(le16(ico, 4), static_cast<unsigned>(sizes.size()));
    QVERIFY(ico.size() >= 6 + 16 * static_cast<qsizetype>(sizes.size()));

    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int size = sizes[i];
        const qsizetype entry = 6 + 16 * static_cast<qsizetype>(i);
        // A width or height byte of 0 means 256.
        const unsigned sideByte = size == 256 ? 0U : static_cast<unsigned>(size);
        QCOMPARE(byteAt(ico, entry), sideByte);
        QCOMPARE(byteAt(ico, entry + 1), sideByte);
        QCOMPARE(le16(ico, entry + 4), 1U);   // colour planes
        QCOMPARE(le16(ico, entry + 6), 32U);  // bits per pixel
        const std::uint32_t bytes = le32(ico, entry + 8);
        const std::uint32_t offset = le32(ico, entry + 12);
        QVERIFY(offset >= 6 + 16 * sizes.size());
        QVERIFY(static_cast<qsizetype>(offset) + static_cast<qsizetype>(bytes) <= ico.size());

        const QByteArray png = ico.mid(offset, bytes);
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage fromIco = QImage::fromData(png, "PNG");
        QCOMPARE(fromIco.size(), QSize(size, size));
        const QImage fromPng(picturePath(QStringLiteral("icon-%1.png").arg(size)));
        QCOMPARE(fromIco.convertToFormat(QImage::Format_ARGB32),
                 fromPng.convertToFormat(QImage::Format_ARGB32));
    }
}

QTEST_GUILESS_MAIN(PicturesTest)
#include "pictures_test.moc"
