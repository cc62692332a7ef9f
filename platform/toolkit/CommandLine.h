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
    void AddQtOption(const QByteArray& name, const QByteArray& value, bool hasValue);

    std::vector<QByteArray> qtArguments_;
    std::vector<char*> qtArgv_;
    int qtArgc_ = 0;
    std::vector<std::pair<QByteArray, QByteArray>> qtValues_;
    QStringList programArguments_;
    QString refusal_;  // the first Qt option that cannot be handed on
};

}  // namespace cc::platform
