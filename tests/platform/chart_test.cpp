// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The backdrop chart: its title stands on a grid of fixed cells, and the
// drawn picture and title are cached, so a repaint copies them instead of
// decoding and scaling the picture again.
#include "Chart.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace cc::platform;

namespace {

// Neither side is a whole multiple of the 40 by 30 test pictures, so they cannot simply be tiled
// or copied to fill the chart.
constexpr QSize kChartSize{409, 281};

// Paints the chart into an image without needing it on screen. The empty region means the whole
// widget, and leaving out DrawChildren keeps child widgets out of the result. The magenta fill
// gives pixels the chart does not paint a fixed value, so two renders can be compared.
QImage RenderAlone(Chart& chart) {
    QImage image(chart.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    chart.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// The bounds of the pixels where two renders differ, left and right of x.
std::pair<QRect, QRect> DifferencesEitherSideOf(const QImage& a, const QImage& b, int x) {
    // Both start as null rectangles, and uniting one with a pixel gives just that pixel, so a side
    // without differences stays empty. The images must have the same size, because b is read at
    // a's coordinates.
    QRect left;
    QRect right;
    for (int row = 0; row < a.height(); ++row) {
        for (int column = 0; column < a.width(); ++column) {
            if (a.pixel(column, row) != b.pixel(column, row)) {
                (column < x ? left : right) |= QRect(column, row, 1, 1);
            }
        }
    }
    return {left, right};
}

}  // namespace

class TestChart : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titleCharactersStandInTheirCells_data();
    void titleCharactersStandInTheirCells();
    void repaintsReuseTheCachedBackdrop();
    void changesRebuildTheCachedBackdrop_data();
    void changesRebuildTheCachedBackdrop();

  private:
    QTemporaryDir pictures_;
    QString picture_;
    QString otherPicture_;
    QFont font_;
    // Made anew for each test and data row, so no cached backdrop or title carries over.
    std::unique_ptr<Chart> chart_;
};

void TestChart::initTestCase() {
    QVERIFY(pictures_.isValid());
    // Small pictures, so the chart has to stretch them.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(40, 40, 90));
    picture_ = pictures_.filePath(QStringLiteral("backdrop.png"));
    QVERIFY(picture.save(picture_));
    picture.fill(QColor(90, 40, 40));
    otherPicture_ = pictures_.filePath(QStringLiteral("other.png"));
    QVERIFY(picture.save(otherPicture_));

    font_.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font_.setStyleHint(QFont::TypeWriter);
    font_.setPixelSize(11);
    font_.setBold(true);
}

void TestChart::init() {
    chart_ = std::make_unique<Chart>();
    chart_->resize(kChartSize);
    chart_->SetBackImage(picture_);
}

void TestChart::cleanup() {
    chart_.reset();
}

void TestChart::titleCharactersStandInTheirCells_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("firstLeft");
    QTest::addColumn<int>("secondLeft");

    // "1" is the 3rd character and "2" the 7th: cells 2 and 6 from x 15.
    QTest::newRow("7-pixel cells") << 7 << 15 + 2 * 7 << 15 + 6 * 7;
    // The cells start at 15 + 40 = 55 and 15 + 120 = 135, so "1" must stay within x 55 to 74 and
    // "2" within 135 to 154.
    QTest::newRow("20-pixel cells, wider than the font's") << 20 << 15 + 2 * 20 << 15 + 6 * 20;
}

void TestChart::titleCharactersStandInTheirCells() {
    QFETCH(int, cell);
    QFETCH(int, firstLeft);
    QFETCH(int, secondLeft);
    const QImage plain = RenderAlone(*chart_);
    chart_->SetTitle(QStringLiteral("  1   2"), font_, clBlue, QPoint(15, 11), cell);

    // Splitting at the second cell's left edge means that a "2" reaching too far left is counted
    // with "1" and breaks the check on one.right(). With 7-pixel cells the split is at 57, and "1"
    // may cover only 29 to 35.
    const auto [one, two] = DifferencesEitherSideOf(plain, RenderAlone(*chart_), secondLeft);

    QVERIFY(!one.isEmpty());
    QVERIFY(!two.isEmpty());
    QCOMPARE_GE(one.left(), firstLeft);
    QCOMPARE_LE(one.right(), firstLeft + cell - 1);
    QCOMPARE_GE(two.left(), secondLeft);
    QCOMPARE_LE(two.right(), secondLeft + cell - 1);
    QCOMPARE_GE(one.top(), 11);
    QCOMPARE_GE(two.top(), 11);
}

void TestChart::repaintsReuseTheCachedBackdrop() {
    // Qt ignores repaint() on a hidden widget, so the chart must be on screen before the key is
    // read.
    chart_->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart_.get()));
    chart_->repaint();
    const qint64 cached = chart_->BackdropCacheKey();
    QVERIFY(cached != 0);

    chart_->repaint();
    // A partial repaint must also leave the cache alone, not rebuild it for the smaller area.
    chart_->repaint(QRect(16, 16, 297, 121));

    QCOMPARE(chart_->BackdropCacheKey(), cached);
}

void TestChart::changesRebuildTheCachedBackdrop_data() {
    QTest::addColumn<int>("change");

    QTest::newRow("new size") << 0;
    QTest::newRow("new picture") << 1;
    QTest::newRow("new title") << 2;
}

void TestChart::changesRebuildTheCachedBackdrop() {
    QFETCH(int, change);
    // This render comes before the key is read because painting is what fills the cache; the chart
    // is never shown here.
    const QImage oldLook = RenderAlone(*chart_);
    const qint64 before = chart_->BackdropCacheKey();
    QVERIFY(before != 0);

    switch (change) {
        case 0:
            chart_->resize(kChartSize + QSize(10, 10));
            break;
        case 1:
            chart_->SetBackImage(otherPicture_);
            break;
        default:
            chart_->SetTitle(QStringLiteral("1"), font_, clBlue, QPoint(15, 11), 7);
            break;
    }
    // Painting again gives the chart the chance to rebuild. The new key and the new look are both
    // checked, so a rebuild that still drew the old picture or title would fail too.
    const QImage newLook = RenderAlone(*chart_);

    const qint64 after = chart_->BackdropCacheKey();
    QVERIFY(after != 0);
    QVERIFY(after != before);
    QVERIFY(newLook != oldLook);
}

// The chart is a widget and needs a QApplication, which this macro creates.
QTEST_MAIN(TestChart)
#include "chart_test.moc"
