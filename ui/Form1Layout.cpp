// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The stored layout of the main window: every position, size, text, font,
// colour and pointer of its controls.
#include "Form1Layout.h"

#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>
#include <vector>

#include "Chart.h"
#include "LazyIconEngine.h"
#include "PaintBox.h"
#include "SpinEdit.h"
#include "Unit1.h"
#include "WindowFrame.h"

namespace cc::ui {

using platform::Chart;
using platform::clBlue;
using platform::clCream;
using platform::clSkyBlue;
using platform::LargestIconListed;
using platform::PaintBox;
using platform::SpinEdit;
using platform::ToQColor;
using namespace layout;

namespace {

// The first of `families` that is installed. Naming only a family that is
// there spares Qt its search through fallbacks and aliases at start-up.
QStringList Installed(const QStringList& families) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : families) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return {family};
        }
    }
    return families;
}

QFont WindowFont() {
    QFont font;
    font.setFamilies(Installed({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Arial")}));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kFontPixels);
    return font;
}

QFont LabelFont(const QFont& windowFont) {
    QFont font = windowFont;
    font.setBold(true);
    font.setUnderline(true);
    return font;
}

QFont TitleFont() {
    QFont font;
    font.setFamilies(Installed({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(kFontPixels);
    font.setBold(true);
    return font;
}

// Each size is decoded when the window system first asks for it: the
// offscreen and Wayland platforms never do, Windows asks for two, X11 for
// those the icon lists (LargestIconListed); 128 serves a screen scaled twice.
QIcon ProgramIcon() {
    std::vector<LazyIconEngine::File> files;
    for (const int size : {16, 32, 48, 64, 128}) {
        files.push_back({size, QStringLiteral(":/pictures/icon-%1.png").arg(size)});
    }
    return QIcon(new LazyIconEngine(std::move(files), LargestIconListed()));
}

// The pointer over a control and over every part of it.
void SetPointer(QWidget* control, Qt::CursorShape shape) {
    control->setCursor(shape);
    for (QWidget* part : control->findChildren<QWidget*>()) {
        part->setCursor(shape);
    }
}

QLabel* MakeLabel(QWidget* parent, const char* text, const QFont& font, QPoint position) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ToQColor(clSkyBlue));
    label->setPalette(palette);
    label->move(position);
    label->adjustSize();
    SetPointer(label, Qt::PointingHandCursor);
    return label;
}

SpinEdit* MakeSpinEdit(QWidget* parent, QRect bounds, std::int32_t min, std::int32_t max,
                       std::int32_t value) {
    auto* edit = new SpinEdit(parent);
    edit->setGeometry(bounds);
    edit->SetMinValue(min);
    edit->SetMaxValue(max);
    edit->SetValue(value);
    edit->SetArrowNames(QString::fromUtf8(kUpArrowName), QString::fromUtf8(kDownArrowName));
    QPalette palette = edit->Field()->palette();
    palette.setColor(QPalette::Base, ToQColor(clCream));
    edit->Field()->setPalette(palette);
    SetPointer(edit, Qt::PointingHandCursor);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* text, QRect bounds) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setGeometry(bounds);
    // Enter clicks the button that has the focus; neither is the default.
    button->setAutoDefault(true);
    button->setDefault(false);
    SetPointer(button, Qt::PointingHandCursor);
    return button;
}

}  // namespace

void TForm1::CreateComponents() {
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowIcon(ProgramIcon());
    const QFont windowFont = WindowFont();
    setFont(windowFont);
    SetBounds(kWindowPosition.x(), kWindowPosition.y(), kClientWidth, kClientHeight, kBorderWidth);

    Chart1 = new Chart(ClientArea());
    Chart1->setGeometry(kChart);
    Chart1->SetBackImage(QStringLiteral(":/pictures/backdrop.jpg"));
    Chart1->SetTitle(QString::fromUtf8(kChartTitle), TitleFont(), clBlue, kTitleOrigin, kTitleCell);

    // Creation order is stacking order.
    PaintBox1 = new PaintBox(Chart1);
    PaintBox1->setGeometry(kPaintBox);
    PaintBox1->setCursor(Qt::ForbiddenCursor);
    PaintBox1->setAccessibleName(QString::fromUtf8(kPictureName));
    const QFont labelFont = LabelFont(windowFont);
    Label2 = MakeLabel(Chart1, kLabel2Text, labelFont, kLabel2);
    Label1 = MakeLabel(Chart1, kLabel1Text, labelFont, kLabel1);
    Button1 = MakeButton(Chart1, kButton1Text, kButton1);
    SpinEdit1 = MakeSpinEdit(Chart1, kSpinEdit1, 1, 20, 5);
    SpinEdit2 = MakeSpinEdit(Chart1, kSpinEdit2, 0, 100, 50);
    Button2 = MakeButton(Chart1, kButton2Text, kButton2);
    // A screen reader names each field by the label beside it; the labels
    // stay tied to no field for the keyboard.
    SpinEdit1->SetSpokenName(Label1->text());
    SpinEdit2->SetSpokenName(Label2->text());

    setTabOrder(Button1, SpinEdit1);
    setTabOrder(SpinEdit1, SpinEdit2);
    setTabOrder(SpinEdit2, Button2);
    Button1->setFocus();
}

}  // namespace cc::ui
