// The program's command line: --help and --version, answered before any
// window or display is needed, and Qt's own options, handed on to Qt in the
// form Qt reads.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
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

    // The exit code when the command line asks for something other than the
    // window: 0 after printing the help or the version, 2 after naming an
    // argument the program does not take, or a Qt option it cannot hand on
    // as written. Nothing when the window is to open.
    // The help and the version come from the application's name, version
    // and `description`.
    [[nodiscard]] std::optional<int> Answer(const QString& description) const;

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
    enum class Refusal { NeedsValue, TakesNoValue, OlderQtOption, UnexpectedArgument, Parser };

    // The arguments from `begin` on, all the program's.
    void TakeProgramArguments(const char* const* begin, const char* const* end);
    // Sorts one argument that starts with a dash; `next` is the argument
    // after it, or null. True when the option took `next` as its value.
    bool TakeOption(const QByteArray& argument, const char* const* next);
    void AddQtOption(const QByteArray& name, const QByteArray& value);
    void AddQtFlag(const QByteArray& name);
    // Keeps the first refusal; the later ones are not told.
    void Refuse(Refusal reason, const QString& subject);
    void MakeQtArgv();

    [[nodiscard]] static QString Wording(Refusal reason, const QString& subject);
    static void PrintRefusal(const QString& reason);
    // What the parser finds wrong with the program's own arguments.
    [[nodiscard]] std::optional<std::pair<Refusal, QString>> ProgramRefusal(
        QCommandLineParser& parser) const;
    static void PrintHelp(const QCommandLineParser& parser);
    static void PrintVersion();

    std::vector<QByteArray> qtArguments_;
    std::vector<char*> qtArgv_;
    int qtArgc_ = 0;
    std::vector<std::pair<QByteArray, QByteArray>> qtValues_;
    QStringList programArguments_;
    // The first Qt option that cannot be handed on, and what it names.
    std::optional<std::pair<Refusal, QString>> refusal_;
};

}  // namespace cc::platform
