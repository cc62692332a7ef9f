// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "Application.h"

#include <QByteArray>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "CommandLine.h"
#include "Display.h"
#include "PlatformPlugins.h"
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

QtMessageHandler& PreviousMessageHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Qt's fatal errors while it starts (a platform plugin that is there but
// finds no screen or device, for one) end in abort() and a core dump: told
// as a refused argument instead, with Qt's own words.
void RefuseOnFatalError(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        PreviousMessageHandler()(type, context, message);
        return;
    }
    const QString reason = QStringLiteral("Qt could not start: ") + message.trimmed();
    (void)std::fputs(CommandLine::RefusalText(reason).toLocal8Bit().constData(), stderr);
    std::_Exit(2);  // Qt is half made: nothing of it is to be run or freed
}

}  // namespace

Application::Application(int& argc, char** argv)
    : commandLine_(std::make_unique<CommandLine>(argc, argv)) {
    // Read once, and only when a platform list is to be checked.
    std::optional<QStringList> there;
    const auto platforms = [this, &there] {
        if (!there) {
            QByteArray folder = commandLine_->QtValue("platformpluginpath");
            if (folder.isEmpty()) {
                folder = qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH");  // as Qt takes them
            }
            there = PlatformPluginNames(QString::fromLocal8Bit(folder));
        }
        return *there;
    };
    if (const std::optional<int> exitCode = commandLine_->Answer(StoredDescription(), platforms)) {
        std::exit(*exitCode);  // NOLINT(concurrency-mt-unsafe): no other thread yet
    }
    const DisplayRequest display{commandLine_->QtValue("platform"),
                                 commandLine_->QtValue("display"), commandLine_->QtValue("visual"),
                                 there.value_or(QStringList())};
    if (QStringList why; !CanOpenWindows(display, why)) {
        const QByteArray lines =
            (QStringList(StoredNoDisplayMessage()) + why).join(QLatin1Char('\n')).toLocal8Bit() +
            '\n';
        (void)std::fputs(lines.constData(), stderr);
        std::exit(EXIT_FAILURE);  // NOLINT(concurrency-mt-unsafe): no other thread yet
    }
    if (const QString refused = RefusedDisplayOption(display); !refused.isEmpty()) {
        (void)std::fputs(CommandLine::RefusalText(refused).toLocal8Bit().constData(), stderr);
        std::exit(2);  // NOLINT(concurrency-mt-unsafe): no other thread yet
    }
    ChooseDisplay(display);
    PreviousMessageHandler() = qInstallMessageHandler(RefuseOnFatalError);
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
    // The window is made: a fatal error from here on is the program's own.
    qInstallMessageHandler(PreviousMessageHandler());
    return QApplication::exec();
}

}  // namespace cc::platform
