#include "Application.h"

#include <QByteArray>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "CommandLine.h"
#include "Display.h"
#include "WindowFrame.h"

namespace cc::platform {

namespace {

QString& StoredTitle() {
    static QString title;
    return title;
}

QString& StoredDescription() {
    static QString description;
    return description;
}

QString& StoredNoDisplayMessage() {
    static QString message;
    return message;
}

}  // namespace

Application::Application(int& argc, char** argv)
    : commandLine_(std::make_unique<CommandLine>(argc, argv)) {
    if (const std::optional<int> exitCode = commandLine_->Answer(StoredDescription())) {
        std::exit(*exitCode);  // NOLINT(concurrency-mt-unsafe): no other thread yet
    }
    const DisplayRequest display{commandLine_->QtValue("platform"),
                                 commandLine_->QtValue("display")};
    if (QStringList why; !CanOpenWindows(display, why)) {
        const QByteArray lines =
            (QStringList(StoredNoDisplayMessage()) + why).join(QLatin1Char('\n')).toLocal8Bit() +
            '\n';
        (void)std::fputs(lines.constData(), stderr);
        std::exit(EXIT_FAILURE);  // NOLINT(concurrency-mt-unsafe): no other thread yet
    }
    ChooseDisplay(display);
    qt_ = std::make_unique<QApplication>(commandLine_->QtArgc(), commandLine_->QtArgv());
}

Application::~Application() = default;

void Application::SetIdentity(const QString& applicationName, const QString& desktopFileName) {
    QCoreApplication::setApplicationName(applicationName);
    QGuiApplication::setDesktopFileName(desktopFileName);
}

void Application::SetVersion(const QString& version, const QString& description) {
    QCoreApplication::setApplicationVersion(version);
    StoredDescription() = description;
}

void Application::SetNoDisplayMessage(const QString& message) {
    StoredNoDisplayMessage() = message;
}

void Application::SetTitle(const QString& title) {
    StoredTitle() = title;
}

QString Application::Title() {
    return StoredTitle();
}

int Application::Run() {
    if (!forms_.empty()) {
        ShowWithTaskBarEntry(forms_.front().get(), Title());
    }
    return QApplication::exec();
}

}  // namespace cc::platform
