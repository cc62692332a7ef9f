// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// Start-up: the program's name and version, the application object, how a
// screen reader is shown the widgets, the program's title, the main window,
// the message loop.
#include "AccessibleFactory.h"
#include "Application.h"
#include "Unit1.h"

using cc::platform::Application;

int main(int argc, char** argv) {
    Application::SetIdentity(QStringLiteral("connected-components"),
                             QStringLiteral("io.github.graphlab.ConnectedComponents"));
    Application::SetVersion(QStringLiteral(CC_VERSION),
                            QStringLiteral("Shows how the connected components of a random "
                                           "graph are found: a window\nthat draws a new random "
                                           "graph at every OK. Beside the options below,\nthe "
                                           "program takes Qt's own, such as -platform NAME."));
    Application::SetNoDisplayMessage(
        QStringLiteral("There is no display to open the window on: start the program from a "
                       "desktop session, or on a virtual display with \"xvfb-run -a "
                       "connected-components\"."));
    Application application(argc, argv);
    // Before the window exists: a reader (the page's mirror among them) may
    // ask for each widget as soon as it is made.
    cc::platform::InstallAccessibleFactory();
    Application::SetTitle(QStringLiteral("Лабораторная работа №1"));
    application.CreateForm(cc::ui::Form1);
    return application.Run();
}
