#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace cc::platform {

namespace {

// The options Qt 6 reads off the command line (QCoreApplication,
// QGuiApplication, QApplication and the X11 platform), each with one dash or
// two. Qt reads a value in the next argument, and after "=" only for
// -style, -stylesheet and -qmljsdebugger: the others are handed on in the
// form it reads.
constexpr auto kQtOptionsWithValue = std::to_array<std::string_view>(
    {"platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger",
     "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "style", "stylesheet",
     // X11's, read by the xcb platform (the last three when it is the default).
     "display", "name", "visual", "geometry", "title", "icon"});
constexpr auto kQtFlags = std::to_array<std::string_view>(
    {"reverse", "widgetcount", "testability", "nograb", "dograb", "qdevel", "qdebug"});
// X11 options of older Qt versions that Qt 6 leaves unread.
constexpr auto kOlderQtOptions = std::to_array<std::string_view>(
    {"sync", "fn", "font", "bg", "background", "fg", "foreground", "btn", "button", "im",
     "inputstyle", "cmap", "ncols", "graphicssystem"});

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, const QByteArray& name) {
    return std::find(names.begin(), names.end(),
                     std::string_view(name.constData(), static_cast<std::size_t>(name.size()))) !=
           names.end();
}

void Print(std::FILE* stream, const QString& text) {
    (void)std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

CommandLine::CommandLine(int argc, const char* const* argv) {
    qtArguments_.emplace_back(argc > 0 ? argv[0] : "");
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--") {
            // The rest is the program's, whatever it looks like.
            for (; i < argc; ++i) {
                programArguments_.append(QString::fromLocal8Bit(argv[i]));
            }
            break;
        }
        if (!argument.startsWith('-')) {
            programArguments_.append(QString::fromLocal8Bit(argument));
            continue;
        }
        const QByteArray word = argument.mid(argument.startsWith("--") ? 2 : 1);
        const qsizetype equals = word.indexOf('=');
        const QByteArray name = equals < 0 ? word : word.left(equals);
        const QString written =
            QString::fromLocal8Bit(argument.left(argument.size() - word.size()) + name);
        if (Contains(kQtOptionsWithValue, name)) {
            if (equals >= 0) {
                AddQtOption(name, word.mid(equals + 1), true);
            } else if (i + 1 < argc) {
                AddQtOption(name, QByteArray(argv[++i]), true);
            } else if (refusal_.isEmpty()) {
                refusal_ = QStringLiteral("Qt's option '%1' needs a value.").arg(written);
            }
        } else if (Contains(kQtFlags, name)) {
            if (equals < 0) {
                AddQtOption(name, {}, false);
            } else if (refusal_.isEmpty()) {
                refusal_ = QStringLiteral("Qt's option '%1' takes no value.").arg(written);
            }
        } else if (Contains(kOlderQtOptions, name)) {
            if (refusal_.isEmpty()) {
                refusal_ =
                    QStringLiteral("Unknown option '%1': older Qt versions took it, Qt 6 does not.")
                        .arg(written);
            }
        } else {
            programArguments_.append(QString::fromLocal8Bit(argument));
        }
    }
    for (QByteArray& argument : qtArguments_) {
        qtArgv_.push_back(argument.data());
    }
    qtArgc_ = static_cast<int>(qtArguments_.size());
    qtArgv_.push_back(nullptr);  // as the system's argv ends
}

void CommandLine::AddQtOption(const QByteArray& name, const QByteArray& value, bool hasValue) {
    qtArguments_.push_back('-' + name);
    if (hasValue) {
        qtArguments_.push_back(value);
        qtValues_.emplace_back(name, value);
    }
}

QByteArray CommandLine::QtValue(const char* name) const {
    const auto found = std::find_if(qtValues_.rbegin(), qtValues_.rend(),
                                    [name](const auto& entry) { return entry.first == name; });
    return found != qtValues_.rend() ? found->second : QByteArray();
}

std::optional<int> CommandLine::Answer(const QString& description) const {
    if (programArguments_.isEmpty() && refusal_.isEmpty()) {
        return std::nullopt;
    }
    // Not addHelpOption(): its --help-all lists Qt's options by asking a
    // QGuiApplication, which needs the display this must do without.
    QCommandLineParser parser;
    // -help and -version as Qt programs take them, not as -h -e -l -p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(description);
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
        QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();

    const QString name = QCoreApplication::applicationName();
    QString refusal = refusal_;
    if (refusal.isEmpty()) {
        if (!parser.parse(QStringList(name) + programArguments_)) {
            refusal = parser.errorText();
        } else if (!parser.positionalArguments().isEmpty()) {
            refusal = QStringLiteral("Unexpected argument '%1'.")
                          .arg(parser.positionalArguments().constFirst());
        }
    }
    if (!refusal.isEmpty()) {
        Print(stderr, QStringLiteral("%1: %2\nThe program takes no arguments but --help and "
                                     "--version, beside Qt's own options; see '%1 --help'.\n")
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
