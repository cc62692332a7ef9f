#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdio>

namespace cc::platform {

namespace {

// Options that QGuiApplication, QApplication and the X11 platform take out
// of the command line, with and without a value. Qt accepts each with one
// dash or two, and a value after "=" as well as in the next argument.
constexpr std::array<const char*, 14> kQtOptionsWithValue = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title",         "icon"};
constexpr std::array<const char*, 4> kQtFlags = {"reverse", "widgetcount", "testability",
                                                 "qmljsdebugger"};

template <std::size_t N>
bool Contains(const std::array<const char*, N>& names, const QString& name) {
    return std::any_of(names.begin(), names.end(),
                       [&name](const char* entry) { return name == QLatin1String(entry); });
}

// The name of a Qt option, without its dashes and any "=value"; empty for
// anything else.
QString QtOptionName(const QString& argument) {
    if (!argument.startsWith(QLatin1Char('-'))) {
        return {};
    }
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    name.truncate(name.indexOf(QLatin1Char('=')) < 0 ? name.size() : name.indexOf('='));
    return Contains(kQtOptionsWithValue, name) || Contains(kQtFlags, name) ? name : QString();
}

void Print(std::FILE* stream, const QString& text) {
    (void)std::fputs(text.toLocal8Bit().constData(), stream);
}

// The arguments after the program's name less Qt's own options and their
// values, which the application object takes out of the command line.
QStringList ProgramArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const QString name = QtOptionName(argument);
        if (name.isEmpty()) {
            arguments.append(argument);
        } else if (Contains(kQtOptionsWithValue, name) && !argument.contains(QLatin1Char('='))) {
            ++i;  // the value
        }
    }
    return arguments;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv, const QString& description) {
    const QStringList arguments = ProgramArguments(argc, argv);
    if (arguments.isEmpty()) {
        return std::nullopt;
    }
    // Not addHelpOption(): its --help-all lists Qt's options by asking a
    // QGuiApplication, which needs the display this must do without.
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
        QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();

    const QString name = QCoreApplication::applicationName();
    QString refusal;
    if (!parser.parse(QStringList(name) + arguments)) {
        refusal = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        refusal = QStringLiteral("Unexpected argument '%1'.")
                      .arg(parser.positionalArguments().constFirst());
    }
    if (!refusal.isEmpty()) {
        Print(stderr, QStringLiteral("%1: %2\nThe program takes no arguments but --help and "
                                     "--version; see '%1 --help'.\n")
                          .arg(name, refusal));
        return 2;
    }
    if (parser.isSet(help)) {
        // Without an application object the parser cannot name the program.
        QString text = parser.helpText();
        text.remove(0, text.indexOf(QLatin1Char('\n')) + 1);
        Print(stdout, QStringLiteral("Usage: %1 [options]\n").arg(name) + text);
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout,
              name + QLatin1Char(' ') + QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return 0;
    }
    return std::nullopt;  // a lone "--"
}

}  // namespace cc::platform
