// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The window's icon: its pictures are read only when a size is asked for,
// each size serves from the smallest picture at least as large, and the
// main window's icon offers the sizes a task bar needs.
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <utility>
#include <vector>

#include "LazyIconEngine.h"
#include "Unit1.h"

using namespace cc::platform;
using namespace cc::ui;

namespace {

// One solid colour a picture size, so a pixmap tells which file it came from.
const std::vector<std::pair<int, QColor>> kPictures = {
    {16, Qt::red}, {32, Qt::green}, {64, Qt::blue}};

QString PicturePath(const QTemporaryDir& dir, int size) {
    return dir.filePath(QStringLiteral("icon-%1.png").arg(size));
}

bool WritePicture(const QTemporaryDir& dir, int size, const QColor& colour) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(PicturePath(dir, size));
}

// An icon of the three pictures under `dir`, whether written yet or not.
QIcon IconFrom(const QTemporaryDir& dir, int largestListed = std::numeric_limits<int>::max()) {
    std::vector<LazyIconEngine::File> files;
    // Out of order: the engine sorts them.
    for (const int size : {64, 16, 32}) {
        files.push_back({size, PicturePath(dir, size)});
    }
    return QIcon(new LazyIconEngine(std::move(files), largestListed));
}

QColor CentreColour(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

}  // namespace

class TestIcon : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void picturesAreReadWhenFirstAskedFor();
    void sizesServeFromTheSmallestLargeEnoughPicture_data();
    void sizesServeFromTheSmallestLargeEnoughPicture();
    void sharperScreensTakeTheLargerPicture();
    void unlistedPicturesServeSharperScreens();
    void disabledLookComesFromTheSamePicture();
    void mainWindowOffersTheTaskBarSizes();

  private:
    QTemporaryDir dir_;
};

void TestIcon::initTestCase() {
    QVERIFY(dir_.isValid());
    for (const auto& [size, colour] : kPictures) {
        QVERIFY(WritePicture(dir_, size, colour));
    }
}

void TestIcon::picturesAreReadWhenFirstAskedFor() {
    const QTemporaryDir later;
    QVERIFY(later.isValid());
    QIcon icon = IconFrom(later);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), QList<QSize>({{16, 16}, {32, 32}, {64, 64}}));

    // Written after the icon was made: an icon that read its files up front
    // would have none of them.
    QVERIFY(WritePicture(later, 32, Qt::green));
    const QPixmap pixmap = icon.pixmap(32, 32);
    QCOMPARE(pixmap.size(), QSize(32, 32));
    QCOMPARE(CentreColour(pixmap), QColor(Qt::green));
    // Another size is another file, still not there.
    QVERIFY(icon.pixmap(16, 16).isNull());
}

void TestIcon::sizesServeFromTheSmallestLargeEnoughPicture_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("given");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("exact 16") << 16 << 16 << QColor(Qt::red);
    QTest::newRow("12 from 16") << 12 << 12 << QColor(Qt::red);
    QTest::newRow("17 from 32") << 17 << 17 << QColor(Qt::green);
    QTest::newRow("exact 32") << 32 << 32 << QColor(Qt::green);
    QTest::newRow("48 from 64") << 48 << 48 << QColor(Qt::blue);
    QTest::newRow("256: 64, never enlarged") << 256 << 64 << QColor(Qt::blue);
}

void TestIcon::sizesServeFromTheSmallestLargeEnoughPicture() {
    QFETCH(int, asked);
    QFETCH(int, given);
    QFETCH(QColor, colour);
    const QIcon icon = IconFrom(dir_);
    QCOMPARE(icon.actualSize(QSize(asked, asked)), QSize(given, given));
    const QPixmap pixmap = icon.pixmap(asked, asked);
    QCOMPARE(pixmap.size(), QSize(given, given));
    QCOMPARE(CentreColour(pixmap), colour);
}

void TestIcon::sharperScreensTakeTheLargerPicture() {
    const QIcon icon = IconFrom(dir_);
    const QPixmap pixmap = icon.pixmap(QSize(16, 16), 2.0);
    QCOMPARE(pixmap.size(), QSize(32, 32));
    QCOMPARE(CentreColour(pixmap), QColor(Qt::green));
}

void TestIcon::unlistedPicturesServeSharperScreens() {
    const QIcon icon = IconFrom(dir_, 32);
    QCOMPARE(icon.availableSizes(), QList<QSize>({{16, 16}, {32, 32}}));
    QCOMPARE(CentreColour(icon.pixmap(64, 64)), QColor(Qt::blue));
    const QPixmap sharp = icon.pixmap(QSize(32, 32), 2.0);
    QCOMPARE(sharp.size(), QSize(64, 64));
    QCOMPARE(CentreColour(sharp), QColor(Qt::blue));
}

void TestIcon::disabledLookComesFromTheSamePicture() {
    const QIcon icon = IconFrom(dir_);
    const QPixmap normal = icon.pixmap(QSize(32, 32), QIcon::Normal);
    const QPixmap disabled = icon.pixmap(QSize(32, 32), QIcon::Disabled);
    QCOMPARE(disabled.size(), QSize(32, 32));
    QVERIFY(disabled.toImage() != normal.toImage());
}

void TestIcon::mainWindowOffersTheTaskBarSizes() {
    const TForm1 form;
    const QIcon icon = form.windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 32}) {
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        const QImage image = icon.pixmap(size, size).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        bool seen = false;
        for (int y = 0; y < size && !seen; ++y) {
            for (int x = 0; x < size && !seen; ++x) {
                seen = image.pixelColor(x, y).alpha() > 0;
            }
        }
        QVERIFY2(seen, "the icon is fully transparent");
    }
}

QTEST_MAIN(TestIcon)
#include "icon_test.moc"
