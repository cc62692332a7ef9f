// The form's frame in a web page: the page is the frame. The form is drawn
// without Qt's own title bar at the top-left corner of its canvas, which the
// page sizes to the form; the caption stands as the page's heading and the
// browser tab's title, and the tab is the task-bar entry.
#include <QGuiApplication>
#include <QObject>
#include <QString>
#include <QWidget>
#include <limits>

#include "PageWeb.h"
#include "WindowFrame.h"

namespace cc::platform {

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
    // and the page says so.
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, qGuiApp,
                     [] { page_web::Ended(); });
    window->show();
    window->activateWindow();
}

int LargestIconListed() {
    return std::numeric_limits<int>::max();
}

}  // namespace cc::platform
