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

// What an argument that starts with a dash names to Qt.
enum class Kind { QtOptionWithValue, QtFlag, OlderQtOption, NotQts };

Kind KindOf(const QByteArray& name) {
    if (Contains(kQtOptionsWithValue, name)) {
        return Kind::QtOptionWithValue;
    }
    if (Contains(kQtFlags, name)) {
        return Kind::QtFlag;
    }
    if (Contains(kOlderQtOptions, name)) {
        return Kind::OlderQtOption;
    }
    return Kind::NotQts;
}

// An argument that starts with a dash, taken apart: "--name=value".
struct Option {
    QByteArray dashes;  // "-" or "--"
    QByteArray name;
    std::optional<QByteArray> value;  // after "=", when there is one

    // The option as the user wrote it, less its value: "--name".
    [[nodiscard]] QString Written() const { return QString::fromLocal8Bit(dashes + name); }
};

Option SplitOption(const QByteArray& argument) {
    Option option;
    option.dashes = argument.startsWith("--") ? QByteArray("--") : QByteArray("-");
    const QByteArray word = argument.mid(option.dashes.size());
    const qsizetype equals = word.indexOf('=');
    option.name = equals < 0 ? word : word.left(equals);
    if (equals >= 0) {
        option.value = word.mid(equals + 1);
    }
    return option;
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
            TakeProgramArguments(argv + i, argv + argc);  // whatever the rest looks like
            break;
        }
        if (!argument.startsWith('-')) {
            programArguments_.append(QString::fromLocal8Bit(argument));
            continue;
        }
        const char* const* next = i + 1 < argc ? argv + i + 1 : nullptr;
        if (TakeOption(argument, next)) {
            ++i;
        }
    }
    MakeQtArgv();
}

void CommandLine::TakeProgramArguments(const char* const* begin, const char* const* end) {
    for (const char* const* argument = begin; argument != end; ++argument) {
        programArguments_.append(QString::fromLocal8Bit(*argument));
    }
}

bool CommandLine::TakeOption(const QByteArray& argument, const char* const* next) {
    const Option option = SplitOption(argument);
    switch (KindOf(option.name)) {
        case Kind::QtOptionWithValue:
            if (option.value) {
                AddQtOption(option.name, *option.value);
            } else if (next != nullptr) {
                AddQtOption(option.name, QByteArray(*next));
                return true;
            } else {
                Refuse(Refusal::NeedsValue, option.Written());
            }
            break;
        case Kind::QtFlag:
            if (option.value) {
                Refuse(Refusal::TakesNoValue, option.Written());
            } else {
                AddQtFlag(option.name);
            }
            break;
        case Kind::OlderQtOption:
            Refuse(Refusal::OlderQtOption, option.Written());
            break;
        case Kind::NotQts:
            programArguments_.append(QString::fromLocal8Bit(argument));
            break;
    }
    return false;
}

void CommandLine::AddQtOption(const QByteArray& name, const QByteArray& value) {
    qtArguments_.push_back('-' + name);
    qtArguments_.push_back(value);
    qtValues_.emplace_back(name, value);
}

void CommandLine::AddQtFlag(const QByteArray& name) {
    qtArguments_.push_back('-' + name);
}

void CommandLine::Refuse(Refusal reason, const QString& subject) {
    if (!refusal_) {  // the first refusal is the one told
        refusal_ = {reason, subject};
    }
}

void CommandLine::MakeQtArgv() {
    for (QByteArray& argument : qtArguments_) {
        qtArgv_.push_back(argument.data());
    }
    qtArgc_ = static_cast<int>(qtArguments_.size());
    qtArgv_.push_back(nullptr);  // as the system's argv ends
}

QByteArray CommandLine::QtValue(const char* name) const {
    const auto found = std::find_if(qtValues_.rbegin(), qtValues_.rend(),
                                    [name](const auto& entry) { return entry.first == name; });
    return found != qtValues_.rend() ? found->second : QByteArray();
}

QString CommandLine::Wording(Refusal reason, const QString& subject) {
    switch (reason) {
        case Refusal::NeedsValue:
            return QStringLiteral("Qt's option '%1' needs a value.").arg(subject);
        case Refusal::TakesNoValue:
            return QStringLiteral("Qt's option '%1' takes no value.").arg(subject);
        case Refusal::OlderQtOption:
            return QStringLiteral("Unknown option '%1': older Qt versions took it, Qt 6 does not.")
                .arg(subject);
        case Refusal::UnexpectedArgument:
            return QStringLiteral("Unexpected argument '%1'.").arg(subject);
        case Refusal::Parser:
            break;
    }
    return subject;  // the parser's own words
}

void CommandLine::PrintRefusal(const QString& reason) {
    const QString name = QCoreApplication::applicationName();
    Print(stderr, QStringLiteral("%1: %2\nThe program takes no arguments but --help and "
                                 "--version, beside Qt's own options; see '%1 --help'.\n")
                      .arg(name, reason));
}

std::optional<int> CommandLine::Answer(const QString& description) const {
    if (programArguments_.isEmpty() && !refusal_) {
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

    if (const auto refusal = refusal_ ? refusal_ : ProgramRefusal(parser)) {
        PrintRefusal(Wording(refusal->first, refusal->second));
        return 2;
    }
    if (parser.isSet(help)) {
        PrintHelp(parser);
        return 0;
    }
    if (parser.isSet(version)) {
        PrintVersion();
        return 0;
    }
    return std::nullopt;  // a lone "--"
}

std::optional<std::pair<CommandLine::Refusal, QString>> CommandLine::ProgramRefusal(
    QCommandLineParser& parser) const {
    if (!parser.parse(QStringList(QCoreApplication::applicationName()) + programArguments_)) {
        return std::pair{Refusal::Parser, parser.errorText()};
    }
    if (!parser.positionalArguments().isEmpty()) {
        return std::pair{Refusal::UnexpectedArgument, parser.positionalArguments().constFirst()};
    }
    return std::nullopt;
}

void CommandLine::PrintHelp(const QCommandLineParser& parser) {
    // Without an application object the parser cannot name the program.
    QString text = parser.helpText();
    text.remove(0, text.indexOf(QLatin1Char('\n')) + 1);
    Print(stdout,
          QStringLiteral("Usage: %1 [options]\n").arg(QCoreApplication::applicationName()) + text);
}

void CommandLine::PrintVersion() {
    Print(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') +
                      QCoreApplication::applicationVersion() + QLatin1Char('\n'));
}

}  // namespace cc::platform
