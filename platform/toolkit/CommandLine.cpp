// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "Display.h"

namespace cc::platform {

namespace {

// The options Qt 6 reads off the command line (QCoreApplication,
// QGuiApplication, QApplication and the X11 platform), each with one dash or
// two. Qt reads a value in the next argument, and after "=" only for
// -style, -stylesheet and -qmljsdebugger.
//
// Qt reads them in several passes (QCoreApplication's, QGuiApplication's
// two, the platform plugin's, QApplication's), each taking its own
// options out of the list and leaving the rest, an unknown option without
// the argument after it. A value in an argument of its own is therefore
// read as an option by a pass before its option's own, or by any pass when
// its option's reader is not there (X11's options off X11), if it looks
// like one of Qt's options: such a value is refused.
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

// Those Qt reads whole in their "=" form: handed on so, whatever the value.
constexpr auto kQtReadsWhole =
    std::to_array<std::string_view>({"style", "stylesheet", "qmljsdebugger"});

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

// Whether one of Qt's passes would read `value`, as an argument of its own,
// as an option: Qt takes "--name" as "-name", and reads "-style=...",
// "-stylesheet=..." and "-qmljsdebugger=..." whole.
bool ReadAsQtOption(const QByteArray& value) {
    if (!value.startsWith('-')) {
        return false;
    }
    const Option option = SplitOption(value);
    if (option.value) {
        return Contains(kQtReadsWhole, option.name);
    }
    const Kind kind = KindOf(option.name);
    return kind == Kind::QtOptionWithValue || kind == Kind::QtFlag;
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
                AddQtOption({option.name, *option.value, option.Written()});
            } else if (next != nullptr) {
                AddQtOption({option.name, QByteArray(*next), option.Written()});
                return true;
            } else {
                Refuse({Refusal::NeedsValue, option.Written(), {}});
            }
            break;
        case Kind::QtFlag:
            if (option.value) {
                Refuse({Refusal::TakesNoValue, option.Written(), {}});
            } else {
                AddQtFlag(option.name);
            }
            break;
        case Kind::OlderQtOption:
            Refuse({Refusal::OlderQtOption, option.Written(), {}});
            break;
        case Kind::NotQts:
            programArguments_.append(QString::fromLocal8Bit(argument));
            break;
    }
    return false;
}

void CommandLine::AddQtOption(const QtValueGiven& option) {
    if (Contains(kQtReadsWhole, option.name)) {
        qtArguments_.push_back('-' + option.name + '=' + option.value);
    } else if (ReadAsQtOption(option.value)) {
        Refuse({Refusal::ValueReadAsOption, option.written, QString::fromLocal8Bit(option.value)});
        return;
    } else {
        qtArguments_.push_back('-' + option.name);
        qtArguments_.push_back(option.value);
    }
    qtValues_.push_back(option);
}

void CommandLine::AddQtFlag(const QByteArray& name) {
    qtArguments_.push_back('-' + name);
}

void CommandLine::Refuse(Refused refused) {
    if (!refusal_) {  // the first refusal is the one told
        refusal_ = std::move(refused);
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
                                    [name](const auto& given) { return given.name == name; });
    return found != qtValues_.rend() ? found->value : QByteArray();
}

QString CommandLine::Wording(const Refused& refused) {
    const QString& subject = refused.subject;
    const auto Named = [](const Refused& platform) {
        return platform.environment ? platform.subject
                                    : QStringLiteral("Qt's option '%1'").arg(platform.subject);
    };
    const QString there = refused.platforms.isEmpty()
                              ? QStringLiteral("there are no platform plugins")
                              : QStringLiteral("the plugins there are: ") +
                                    refused.platforms.join(QStringLiteral(", "));
    switch (refused.reason) {
        case Refusal::NeedsValue:
            return QStringLiteral("Qt's option '%1' needs a value.").arg(subject);
        case Refusal::TakesNoValue:
            return QStringLiteral("Qt's option '%1' takes no value.").arg(subject);
        case Refusal::ValueReadAsOption:
            return QStringLiteral(
                       "Qt's option '%1' cannot take the value '%2': Qt would read it "
                       "as an option of its own.")
                .arg(subject, refused.detail);
        case Refusal::OlderQtOption:
            return QStringLiteral("Unknown option '%1': older Qt versions took it, Qt 6 does not.")
                .arg(subject);
        case Refusal::UnexpectedArgument:
            return QStringLiteral("Unexpected argument '%1'.").arg(subject);
        case Refusal::Parser:
            return refused.detail;
        case Refusal::NoPlatformNamed:
            return QStringLiteral("%1 names no platform plugin; %2.").arg(Named(refused), there);
        case Refusal::NoSuchPlatform:
            return QStringLiteral("%1 names %2 platform plugin there is; %3.")
                .arg(Named(refused), refused.detail, there);
    }
    return refused.detail;
}

QString CommandLine::RefusalText(const QString& reason) {
    return QStringLiteral(
               "%1: %2\nThe program takes no arguments but --help and --version, "
               "beside Qt's own options; see '%1 --help'.\n")
        .arg(QCoreApplication::applicationName(), reason);
}

std::optional<CommandLine::Reply> CommandLine::Decide(const QString& description,
                                                      const PlatformNames& platforms) const {
    if (!programArguments_.isEmpty() || refusal_) {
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

        if (const auto refused = refusal_ ? refusal_ : ProgramRefusal(parser)) {
            return Reply{2, RefusalText(Wording(*refused))};
        }
        if (parser.isSet(help)) {
            return Reply{0, HelpText(parser)};
        }
        if (parser.isSet(version)) {
            return Reply{0, VersionText()};
        }
        // a lone "--"
    }
    // Only for the window: the help and the version start no platform.
    if (const auto refused = PlatformRefusal(platforms)) {
        // Where the help is would not help with a variable of the environment.
        return Reply{2, refused->environment
                            ? QStringLiteral("%1: %2\n")
                                  .arg(QCoreApplication::applicationName(), Wording(*refused))
                            : RefusalText(Wording(*refused))};
    }
    return std::nullopt;
}

std::optional<int> CommandLine::Answer(const QString& description,
                                       const PlatformNames& platforms) const {
    const std::optional<Reply> reply = Decide(description, platforms);
    if (!reply) {
        return std::nullopt;
    }
    Print(reply->exitCode == 0 ? stdout : stderr, reply->text);
    return reply->exitCode;
}

std::optional<CommandLine::Refused> CommandLine::ProgramRefusal(QCommandLineParser& parser) const {
    if (!parser.parse(QStringList(QCoreApplication::applicationName()) + programArguments_)) {
        return Refused{Refusal::Parser, {}, parser.errorText()};
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Refused{Refusal::UnexpectedArgument, parser.positionalArguments().constFirst(), {}};
    }
    return std::nullopt;
}

std::optional<CommandLine::Refused> CommandLine::PlatformRefusal(
    const PlatformNames& platforms) const {
    // The last -platform, or else QT_QPA_PLATFORM, as Qt takes them.
    QByteArray list;
    QString subject;
    bool environment = false;
    if (const auto given =
            std::find_if(qtValues_.rbegin(), qtValues_.rend(),
                         [](const auto& option) { return option.name == "platform"; });
        given != qtValues_.rend()) {
        list = given->value;
        subject = given->written;
    } else {
        list = qgetenv("QT_QPA_PLATFORM");
        if (list.isEmpty()) {
            return std::nullopt;  // the desktop's default
        }
        subject = QStringLiteral("QT_QPA_PLATFORM");
        environment = true;
    }
    // Qt tries the plugins of the list in turn, passing over a name that is
    // not there, and aborts when none starts.
    const QStringList named = PlatformNamesOf(list);
    if (named.isEmpty()) {
        return Refused{Refusal::NoPlatformNamed, subject, {}, platforms(), environment};
    }
    const QStringList there = platforms();
    const bool any = std::any_of(named.begin(), named.end(), [&there](const QString& name) {
        return there.contains(name, Qt::CaseInsensitive);
    });
    if (any) {
        return std::nullopt;
    }
    QStringList quoted;
    for (const QString& name : named) {
        quoted.append(QLatin1Char('\'') + name + QLatin1Char('\''));
    }
    quoted.removeDuplicates();
    const QString names = quoted.join(QStringLiteral(", ")) +
                          (quoted.size() == 1 ? QStringLiteral(", which is no")
                                              : QStringLiteral(", none of which is a"));
    return Refused{Refusal::NoSuchPlatform, subject, names, there, environment};
}

QString CommandLine::HelpText(const QCommandLineParser& parser) {
    // Without an application object the parser cannot name the program.
    QString text = parser.helpText();
    text.remove(0, text.indexOf(QLatin1Char('\n')) + 1);
    return QStringLiteral("Usage: %1 [options]\n").arg(QCoreApplication::applicationName()) + text;
}

QString CommandLine::VersionText() {
    return QCoreApplication::applicationName() + QLatin1Char(' ') +
           QCoreApplication::applicationVersion() + QLatin1Char('\n');
}

}  // namespace cc::platform
