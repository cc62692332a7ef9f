// The floor for start-up: a Qt Widgets program that shows one plain window
// of the main window's size (339 x 273) and runs the event loop. The
// start-up driver (startup_bench.cpp) times it beside the program. Given
// the argument "text", the window also holds one label, so the floor
// includes what any window with text pays: the font database.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(339, 273);
    if (argc > 1 && std::strcmp(argv[1], "text") == 0) {
        auto* label = new QLabel(QStringLiteral("Label"), &window);
        label->move(16, 176);
    }
    window.show();
    return QApplication::exec();
}
