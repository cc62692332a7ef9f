// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The form's frame in a web page: the page is the frame. The form is drawn
// without Qt's own title bar at the top-left corner of its canvas, which the
// page sizes to the form; the caption stands as the page's heading and the
// browser tab's title, and the tab is the task-bar entry.
#include <emscripten/emscripten.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QString>
#include <QWidget>
#include <limits>

#include "PageWeb.h"
#include "WindowFrame.h"

namespace cc::platform {

namespace {

// Qt quits a moment after the last window has closed, from an event it
// posts, and its event loop never returns in a page. When the quit comes,
// the page says that the program ended, and the program's runtime ends
// with it: no timer Qt still holds (a tooltip's, a cache's) calls back into
// it after that.
class EndOnQuit final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
            page_web::Ended();
            emscripten_force_exit(0);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

Qt::WindowFlags TitleBarOnlyFlags() {
    // Without the title hint, which Qt for WebAssembly reads as a title bar to draw.
    return Qt::Window | Qt::CustomizeWindowHint | Qt::FramelessWindowHint;
}

void PrepareFrame(QWidget* window) {
    window->move(0, 0);
}

void ShowWithTaskBarEntry(QWidget* window, const QString& /*title*/) {
    page_web::ShowCaption(window->windowTitle());
    // A page cannot close its tab: when the form closes, the program ends
    // and the page says so. An application's event filter sees every event
    // of every object, so it is there only from the close on.
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, qGuiApp,
                     [] { qGuiApp->installEventFilter(new EndOnQuit(qGuiApp)); });
    window->show();
    window->activateWindow();
}

int LargestIconListed() {
    return std::numeric_limits<int>::max();
}

}  // namespace cc::platform
