// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The main window as the window tests see it: shown, with a log of what
// every paint of PaintBox1 read from the fields, a record of the points
// every build drew from the program's own generator, and a watcher that
// closes (and keeps) any error box.
#pragma once

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QToolButton>
#include <array>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "AccessibleFactory.h"
#include "Chart.h"
#include "ModalBoxWatcher.h"
#include "PaintBox.h"
#include "SpinEdit.h"
#include "TestDraws.h"
#include "Unit1.h"

using namespace cc::platform;
using namespace cc::ui;

// What the fields held when a paint event reached PaintBox1, just before
// its paint handler ran.
class PaintLog : public QObject {
  public:
    struct Paint {
        QString points;
        QString distance;
    };

    explicit PaintLog(TForm1& form) : form_(form) { form.PaintBox1->installEventFilter(this); }

    [[nodiscard]] const std::vector<Paint>& Paints() const { return paints_; }
    [[nodiscard]] std::size_t Count() const { return paints_.size(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == form_.PaintBox1 && event->type() == QEvent::Paint) {
            paints_.push_back({form_.SpinEdit1->Field()->text(), form_.SpinEdit2->Field()->text()});
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TForm1& form_;
    std::vector<Paint> paints_;
};

struct ShownWindow {
    ShownWindow() { form.show(); }

    // What the screen shows at a point of PaintBox1, read back from the
    // window's pixels without painting anything again.
    [[nodiscard]] QColor ShownPixel(QPoint inPaintBox) const {
        const QPoint at = form.PaintBox1->mapTo(&form, inPaintBox);
        const QImage pixel =
            form.screen()->grabWindow(form.winId(), at.x(), at.y(), 1, 1).toImage();
        return pixel.pixelColor(0, 0);
    }

    // As the program's start-up does, before the window is made.
    const bool readerFactory = [] {
        cc::platform::InstallAccessibleFactory();
        return true;
    }();
    cc::test::RecordingDraws draws{cc::graph::CurrentDrawSource()};  // the program's generator
    cc::graph::ScopedDrawSource recording{draws};
    ModalBoxWatcher boxes;
    TForm1 form;
    PaintLog log{form};
};

// A control of the window by the name the tests' tables use.
inline QWidget* Control(const TForm1& form, const QString& name) {
    using Getter = QWidget* (*)(const TForm1&);
    static const auto kControls = std::to_array<std::pair<const char*, Getter>>({
        {"Button1", [](const TForm1& f) -> QWidget* { return f.Button1; }},
        {"Button2", [](const TForm1& f) -> QWidget* { return f.Button2; }},
        {"PaintBox1", [](const TForm1& f) -> QWidget* { return f.PaintBox1; }},
        {"Label1", [](const TForm1& f) -> QWidget* { return f.Label1; }},
        {"Label2", [](const TForm1& f) -> QWidget* { return f.Label2; }},
        {"Chart1", [](const TForm1& f) -> QWidget* { return f.Chart1; }},
        {"SpinEdit1", [](const TForm1& f) -> QWidget* { return f.SpinEdit1; }},
        {"SpinEdit1.field", [](const TForm1& f) -> QWidget* { return f.SpinEdit1->Field(); }},
        {"SpinEdit1.up", [](const TForm1& f) -> QWidget* { return f.SpinEdit1->UpButton(); }},
        {"SpinEdit1.down", [](const TForm1& f) -> QWidget* { return f.SpinEdit1->DownButton(); }},
        {"SpinEdit2", [](const TForm1& f) -> QWidget* { return f.SpinEdit2; }},
        {"SpinEdit2.field", [](const TForm1& f) -> QWidget* { return f.SpinEdit2->Field(); }},
        {"SpinEdit2.up", [](const TForm1& f) -> QWidget* { return f.SpinEdit2->UpButton(); }},
        {"SpinEdit2.down", [](const TForm1& f) -> QWidget* { return f.SpinEdit2->DownButton(); }},
    });
    for (const auto& [controlName, getter] : kControls) {
        if (name == QLatin1String(controlName)) {
            return getter(form);
        }
    }
    return nullptr;
}
