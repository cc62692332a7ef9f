// Start-up: the application object, the program's title, the main window,
// the message loop.
#include "Application.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
    Application application(argc, argv);
    Application::SetIdentity(QStringLiteral("connected-components"),
                             QStringLiteral("io.github.graphlab.ConnectedComponents"));
    Application::SetTitle(QStringLiteral("Лабораторная работа №1"));
    application.CreateForm(Form1);
    application.Run();
    return 0;
}
