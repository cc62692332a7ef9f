// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The main window: the two settings, the drawing area on its backdrop and
// the two buttons.
#pragma once

#include "Form.h"

class QLabel;
class QPushButton;

namespace cc::platform {
class Chart;
class PaintBox;
class SpinEdit;
}  // namespace cc::platform

namespace cc::ui {

class TForm1 : public platform::Form {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);

    QPushButton* Button1 = nullptr;           // "OK"
    platform::PaintBox* PaintBox1 = nullptr;  // the two panels
    platform::SpinEdit* SpinEdit1 = nullptr;  // number of points
    QLabel* Label2 = nullptr;
    platform::SpinEdit* SpinEdit2 = nullptr;  // distance
    platform::Chart* Chart1 = nullptr;        // the backdrop, parent of all the others
    QLabel* Label1 = nullptr;
    QPushButton* Button2 = nullptr;  // "CANCEL"

    void Button1Click(QObject* Sender);
    void PaintBox1Paint(QObject* Sender);
    void Button2Click(QObject* Sender);

  private:
    void CreateComponents();
    void ConnectHandlers();
};

// The one main window, made at start-up.
extern TForm1* Form1;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

}  // namespace cc::ui
