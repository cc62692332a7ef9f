// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The yardstick for start-up: the main window's layout built from stock Qt
// widgets, as a Qt programmer would write it without the program's own
// toolkit. Same window size, position, flags and caption; the same backdrop
// JPEG (compiled in as a resource), scaled once to the backdrop's size, with
// the same title in the same font; the same fonts, positions and colours of
// the labels and the black band round the backdrop; a QSpinBox for each field and a QPushButton for
// each button; a drawing area that paints five discs twice and the lines between them. No icon, no
// accessibility factory, no command line, no window-manager hints: what the program pays beyond
// this is its own. The start-up driver (startup_bench.cpp) times it beside the program.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <array>

#include "Color.h"
#include "Form1Layout.h"

namespace {

using namespace cc::ui::layout;

// The program's own colours (header-only, no toolkit code).
const QColor kSkyBlue = cc::platform::ToQColor(cc::platform::clSkyBlue);
const QColor kCream = cc::platform::ToQColor(cc::platform::clCream);

// The backdrop picture scaled to the widget, with its title, drawn once.
class Backdrop : public QWidget {
  public:
    explicit Backdrop(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        if (cache_.size() != size()) {
            MakeCache();
        }
        QPainter(this).drawPixmap(0, 0, cache_);
    }

  private:
    void MakeCache() {
        cache_ = QPixmap(size());
        cache_.fill(Qt::black);
        QPainter painter(&cache_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), QImage(QStringLiteral(":/pictures/backdrop.jpg")));
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPixelSize(kFontPixels);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::blue);
        const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip;
        const QString title = QString::fromUtf8(kChartTitle);
        for (qsizetype i = 0; i < title.size(); ++i) {
            if (title[i] != QLatin1Char(' ')) {
                const QPoint cell = kTitleOrigin + QPoint(static_cast<int>(i) * kTitleCell, 0);
                painter.drawText(QRect(cell, QSize(kTitleCell, kFontPixels)), flags,
                                 title.mid(i, 1));
            }
        }
    }

    QPixmap cache_;
};

// Five discs on the left in white, the same on the right in colour, and
// the lines between the near ones.
class Figures : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        static constexpr std::array<QPoint, 5> kPoints = {
            {{12, 30}, {47, 80}, {90, 20}, {60, 55}, {110, 95}}};
        QPainter painter(this);
        for (const int offset : {0, kRightPanel}) {
            int red = 0;
            for (const QPoint& from : kPoints) {
                const QColor colour = offset == 0 ? QColor(Qt::white) : QColor(red, 255, 255);
                red += 51;
                painter.setPen(colour);
                painter.setBrush(colour);
                const QPoint shift(offset, 0);
                painter.drawEllipse(QRect(from + shift, QSize(kDisc - 1, kDisc - 1)));
                for (const QPoint& to : kPoints) {
                    if (&to > &from && (from - to).manhattanLength() < 70) {
                        const QPoint centre(kCentre, kCentre);
                        painter.drawLine(from + shift + centre, to + shift + centre);
                    }
                }
            }
        }
    }
};

QLabel* MakeLabel(QWidget* parent, const QString& text, QPoint position) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kSkyBlue);
    label->setPalette(palette);
    label->move(position);
    label->adjustSize();
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QSpinBox* MakeSpinBox(QWidget* parent, QRect bounds, int min, int max, int value) {
    auto* spin = new QSpinBox(parent);
    spin->setGeometry(bounds);
    spin->setRange(min, max);
    spin->setValue(value);
    QPalette palette = spin->palette();
    palette.setColor(QPalette::Base, kCream);
    spin->setPalette(palette);
    spin->setCursor(Qt::PointingHandCursor);
    return spin;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, QRect bounds) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(bounds);
    button->setAutoDefault(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(QString::fromUtf8(kCaption));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kFontPixels);
    window.setFont(font);
    QPalette band = window.palette();
    band.setColor(QPalette::Window, Qt::black);
    window.setPalette(band);
    window.setFixedSize(kWindowSize);
    window.move(kWindowPosition);

    auto* client = new QWidget(&window);
    client->setGeometry(kBorderWidth, kBorderWidth, kClientWidth, kClientHeight);
    auto* backdrop = new Backdrop(client);
    backdrop->setGeometry(kChart);
    auto* figures = new Figures(backdrop);
    figures->setGeometry(kPaintBox);
    figures->setCursor(Qt::ForbiddenCursor);
    MakeLabel(backdrop, QString::fromUtf8(kLabel2Text), kLabel2);
    MakeLabel(backdrop, QString::fromUtf8(kLabel1Text), kLabel1);
    QPushButton* ok = MakeButton(backdrop, QString::fromUtf8(kButton1Text), kButton1);
    QSpinBox* points = MakeSpinBox(backdrop, kSpinEdit1, 1, 20, 5);
    QSpinBox* distance = MakeSpinBox(backdrop, kSpinEdit2, 0, 100, 50);
    QPushButton* cancel = MakeButton(backdrop, QString::fromUtf8(kButton2Text), kButton2);
    QObject::connect(cancel, &QPushButton::clicked, &window, &QWidget::close);
    QObject::connect(ok, &QPushButton::clicked, figures, qOverload<>(&QWidget::repaint));
    QWidget::setTabOrder(ok, points);
    QWidget::setTabOrder(points, distance);
    QWidget::setTabOrder(distance, cancel);
    ok->setFocus();

    window.show();
    return QApplication::exec();
}
