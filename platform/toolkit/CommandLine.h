// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The program's command line: --help and --version, answered before any
// window or display is needed, and Qt's own options, handed on to Qt in the
// form Qt reads.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QCommandLineParser;

namespace cc::platform {

class CommandLine {
  public:
    // Sorts the arguments after the program's name into Qt's options with
    // their values and the program's own arguments.
    CommandLine(int argc, const char* const* argv);
    CommandLine(const CommandLine&) = delete;  // Qt keeps pointers into the arguments
    CommandLine& operator=(const CommandLine&) = delete;
    ~CommandLine() = default;

    // The platform plugins Qt could load (PlatformPluginNames); asked only
    // when a -platform or QT_QPA_PLATFORM is to be checked.
    using PlatformNames = std::function<QStringList()>;

    // What the program answers instead of opening the window: the exit code
    // and the text, for standard output when the code is 0, for standard
    // error otherwise.
    struct Reply {
        int exitCode = 0;
        QString text;
    };

    // The reply when the command line asks for something other than the
    // window: 0 with the help or the version, 2 naming an argument the
    // program does not take, a Qt option it cannot hand on as written, or
    // a -platform (or, without one, a QT_QPA_PLATFORM) none of whose names
    // is a plugin there is. Nothing when the window is to open. The help and the version come from
    // the application's name, version and `description`.
    [[nodiscard]] std::optional<Reply> Decide(const QString& description,
                                              const PlatformNames& platforms) const;

    // Decide(), its text printed; the exit code.
    [[nodiscard]] std::optional<int> Answer(const QString& description,
                                            const PlatformNames& platforms) const;

    // The words of a refusal, framed as every refusal is: the program's
    // name, `reason`, and where the help is.
    [[nodiscard]] static QString RefusalText(const QString& reason);

    // The value of Qt's option `name` (without dashes), the last one given;
    // empty when it is not given.
    [[nodiscard]] QByteArray QtValue(const char* name) const;

    // The arguments for the application object: the program's name, then
    // Qt's options, each in a form Qt reads ("--platform=NAME" becomes
    // "-platform" "NAME"). They stay valid as long as this object.
    int& QtArgc() { return qtArgc_; }
    [[nodiscard]] char** QtArgv() { return qtArgv_.data(); }

  private:
    // Why an argument is refused; the words for each are Wording()'s.
    enum class Refusal {
        NeedsValue,
        TakesNoValue,
        ValueReadAsOption,
        OlderQtOption,
        UnexpectedArgument,
        Parser,
        NoPlatformNamed,
        NoSuchPlatform,
    };
    struct Refused {
        Refusal reason;
        QString subject;             // the option as written, or the argument
        QString detail;              // the value, the platforms, or the parser's words
        QStringList platforms = {};  // the plugins there are, for a platform list
        bool environment = false;    // the subject is a variable, not an argument
    };
    // A Qt option with a value, as given.
    struct QtValueGiven {
        QByteArray name;
        QByteArray value;
        QString written;  // the option as the user wrote it, less its value
    };

    // The arguments from `begin` on, all the program's.
    void TakeProgramArguments(const char* const* begin, const char* const* end);
    // Sorts one argument that starts with a dash; `next` is the argument
    // after it, or null. True when the option took `next` as its value.
    bool TakeOption(const QByteArray& argument, const char* const* next);
    void AddQtOption(const QtValueGiven& option);
    void AddQtFlag(const QByteArray& name);
    // Keeps the first refusal; the later ones are not told.
    void Refuse(Refused refused);
    void MakeQtArgv();

    [[nodiscard]] static QString Wording(const Refused& refused);
    // What the parser finds wrong with the program's own arguments.
    [[nodiscard]] std::optional<Refused> ProgramRefusal(QCommandLineParser& parser) const;
    // What Qt would abort on in the last -platform given.
    [[nodiscard]] std::optional<Refused> PlatformRefusal(const PlatformNames& platforms) const;
    [[nodiscard]] static QString HelpText(const QCommandLineParser& parser);
    [[nodiscard]] static QString VersionText();

    std::vector<QByteArray> qtArguments_;
    std::vector<char*> qtArgv_;
    int qtArgc_ = 0;
    std::vector<QtValueGiven> qtValues_;
    QStringList programArguments_;
    std::optional<Refused> refusal_;  // the first Qt option that cannot be handed on
};

}  // namespace cc::platform
