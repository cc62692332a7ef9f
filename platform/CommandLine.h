// The program's command line: --help and --version, answered before any
// window or display is needed, and Qt's own options, passed on to Qt.
#pragma once

#include <QString>
#include <optional>

namespace cc::platform {

// The exit code when the command line asks for something other than the
// window: 0 after printing the help or the version, 2 after naming an
// argument the program does not take. Nothing when the window is to open.
// Qt's own options and their values (-platform NAME, -style=NAME,
// --reverse, ...) are left for the application object.
// The help and the version come from the application's name, version and
// `description`.
std::optional<int> AnswerCommandLine(int argc, char** argv, const QString& description);

}  // namespace cc::platform
