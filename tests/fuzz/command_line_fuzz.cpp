// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The command line against the way Qt 6.4 reads it. The input is an
// environment's number, then arguments apart by NUL bytes. Whatever the
// program hands Qt, Qt's passes over it (modelled below on Qt 6.4.2's own
// loops) must read each of the user's Qt options with the user's value, or
// leave it unread where its reader is not there; never read a value as an
// option, nor an option the user did not give. A -platform that reaches Qt
// names only plugins there are.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine.h"
#include "FuzzCheck.h"

namespace {

using Arguments = std::vector<std::string>;

// One option as Qt reads it: its name, and its value when it takes one.
struct Reading {
    std::string name;
    std::optional<std::string> value;
    friend bool operator==(const Reading&, const Reading&) = default;
};
using Readings = std::map<std::string, std::vector<Reading>>;

constexpr auto kWithValue = std::to_array<std::string_view>(
    {"qmljsdebugger", "plugin", "session", "style", "platformpluginpath", "platform",
     "platformtheme", "qwindowgeometry", "geometry", "qwindowtitle", "title", "qwindowicon", "icon",
     "display", "name", "visual", "stylesheet"});
constexpr auto kFlags = std::to_array<std::string_view>(
    {"reverse", "testability", "nograb", "dograb", "qdevel", "qdebug", "widgetcount"});
// Read by the X11 platform alone.
constexpr auto kX11s =
    std::to_array<std::string_view>({"display", "name", "visual", "nograb", "dograb"});
// Read only while the platform named so far is X11's.
constexpr auto kWhileX11 = std::to_array<std::string_view>({"geometry", "title", "icon"});

template <std::size_t N>
bool Among(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A pass of Qt's over the arguments: each that starts with a dash, less one
// dash of two, goes to `take`, which reads it (and maybe the arguments after
// it, moving `i`) or leaves it; the pass keeps what it leaves.
template <class Take>
void Pass(Arguments& argv, Take take) {
    Arguments kept{argv.front()};
    for (std::size_t i = 1; i < argv.size(); ++i) {
        const std::string& argument = argv[i];
        if (argument.empty() || argument[0] != '-') {
            kept.push_back(argument);
            continue;
        }
        const std::string arg =
            argument.size() > 1 && argument[1] == '-' ? argument.substr(1) : argument;
        if (!take(arg, i, argv)) {
            kept.push_back(argument);
        }
    }
    argv = kept;
}

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

const QStringList& PluginsThere() {
    static const QStringList plugins{QStringLiteral("minimal"), QStringLiteral("offscreen"),
                                     QStringLiteral("wayland"), QStringLiteral("xcb")};
    return plugins;
}

// The plugin Qt starts of a platform list, as Qt reads it: the first of
// its names that is a plugin there is.
std::string FirstPlatform(const std::string& list) {
    const QStringList names = [&list] {
        QStringList all;
        for (const QString& entry : QString::fromLatin1(QByteArray::fromStdString(list))
                                        .split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList parts = entry.split(QLatin1Char(':'), Qt::SkipEmptyParts);
            if (!parts.isEmpty() &&
                PluginsThere().contains(parts.constFirst(), Qt::CaseInsensitive)) {
                all.append(parts.constFirst().toLower());
            }
        }
        return all;
    }();
    return names.isEmpty() ? std::string() : names.constFirst().toStdString();
}

// Qt 6.4.2's passes in QApplication's order: QCoreApplication's
// (-qmljsdebugger), QGuiApplication's first (-plugin, -reverse, -session,
// -testability, -style), its platform's (-platform... and, while the
// platform is X11's, -geometry, -title, -icon), the X11 platform's own
// when it is the one started, then QApplication's (-stylesheet ...).
Readings ReadAsQt(Arguments argv, const std::string& platformAtStart, bool& x11Started) {
    Readings readings;
    const auto read = [&readings](const std::string& name, std::optional<std::string> value) {
        readings[name].push_back({name, std::move(value)});
    };
    const auto valueAfter = [&read](const std::string& name, std::size_t& i, const Arguments& a,
                                    bool needsOne) {
        // "++i < argc" takes the option even without a value; "i < argc - 1" does not.
        if (needsOne && i + 1 >= a.size()) {
            return false;
        }
        if (++i < a.size()) {
            read(name, a[i]);
        }
        return true;
    };
    Pass(argv, [&](const std::string& arg, std::size_t& i, const Arguments& a) {
        if (StartsWith(arg, "-qmljsdebugger=")) {
            read("qmljsdebugger", arg.substr(15));
            return true;
        }
        return arg == "-qmljsdebugger" && valueAfter("qmljsdebugger", i, a, true);
    });
    Pass(argv, [&](const std::string& arg, std::size_t& i, const Arguments& a) {
        if (arg == "-plugin") {
            return valueAfter("plugin", i, a, false);
        }
        if (arg == "-reverse" || arg == "-testability") {
            read(arg.substr(1), std::nullopt);
            return true;
        }
        if (arg == "-session") {
            return valueAfter("session", i, a, true);
        }
        if (StartsWith(arg, "-style=")) {
            read("style", arg.substr(7));
            return true;
        }
        return arg == "-style" && valueAfter("style", i, a, true);
    });
    std::string platform = platformAtStart;
    Pass(argv, [&](const std::string& arg, std::size_t& i, const Arguments& a) {
        const bool x11 = StartsWith(platform, "xcb");
        for (const char* name : {"platformpluginpath", "platform", "platformtheme",
                                 "qwindowgeometry", "qwindowtitle", "qwindowicon"}) {
            if (arg == std::string("-") + name) {
                const bool taken = valueAfter(name, i, a, false);
                if (arg == "-platform" && i < a.size()) {
                    platform = a[i];
                }
                return taken;
            }
        }
        for (const char* name : {"geometry", "title", "icon"}) {
            if (x11 && arg == std::string("-") + name) {
                return valueAfter(name, i, a, false);
            }
        }
        return false;
    });
    x11Started = FirstPlatform(platform) == "xcb";
    if (x11Started) {
        Pass(argv, [&](const std::string& arg, std::size_t& i, const Arguments& a) {
            for (const char* name : {"display", "name", "visual"}) {
                if (arg == std::string("-") + name) {
                    return valueAfter(name, i, a, true);
                }
            }
            if (arg == "-nograb" || arg == "-dograb") {
                read(arg.substr(1), std::nullopt);
                return true;
            }
            return false;
        });
    }
    Pass(argv, [&](const std::string& arg, std::size_t& i, const Arguments& a) {
        if (arg == "-qdevel" || arg == "-qdebug" || arg == "-widgetcount") {
            read(arg.substr(1), std::nullopt);
            return true;
        }
        if (StartsWith(arg, "-stylesheet=")) {
            read("stylesheet", arg.substr(12));
            return true;
        }
        return arg == "-stylesheet" && valueAfter("stylesheet", i, a, true);
    });
    return readings;
}

// The Qt options the user gave, as the program takes them: one dash or
// two, the value after "=" or in the next argument, nothing after "--".
Readings Given(const Arguments& user) {
    Readings given;
    for (std::size_t i = 1; i < user.size(); ++i) {
        const std::string& argument = user[i];
        if (argument == "--") {
            break;
        }
        if (argument.empty() || argument[0] != '-') {
            continue;
        }
        const std::string word = argument.substr(StartsWith(argument, "--") ? 2 : 1);
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        if (Among(kWithValue, name)) {
            if (equals != std::string::npos) {
                given[name].push_back({name, word.substr(equals + 1)});
            } else if (i + 1 < user.size()) {
                given[name].push_back({name, user[++i]});
            }
        } else if (Among(kFlags, name) && equals == std::string::npos) {
            given[name].push_back({name, std::nullopt});
        }
    }
    return given;
}

// Whether `part` is `whole` less some of its elements, the rest in order.
bool IsPartOf(const std::vector<Reading>& part, const std::vector<Reading>& whole) {
    std::size_t j = 0;
    for (const Reading& reading : part) {
        while (j < whole.size() && !(whole[j] == reading)) {
            ++j;
        }
        if (j == whole.size()) {
            return false;
        }
        ++j;
    }
    return true;
}

// The platform Qt starts with before its command line: QT_QPA_PLATFORM, or
// the desktop's choice.
constexpr auto kPlatformsAtStart =
    std::to_array<const char*>({"xcb", "wayland", "offscreen", "windows", "xcb;wayland"});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string platformAtStart = kPlatformsAtStart.at(data[0] % kPlatformsAtStart.size());
    Arguments user{"connected-components"};
    std::string current;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            user.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    user.push_back(current);
    if (user.size() > 64) {
        return 0;
    }
    std::vector<const char*> argv;
    for (const std::string& argument : user) {
        argv.push_back(argument.c_str());
    }
    argv.push_back(nullptr);

    cc::platform::CommandLine commandLine(static_cast<int>(user.size()), argv.data());
    int platformsAsked = 0;
    const auto reply = commandLine.Decide(QString(), [&platformsAsked] {
        ++platformsAsked;
        return PluginsThere();
    });
    FUZZ_CHECK(platformsAsked <= 1);
    if (reply) {
        FUZZ_CHECK(reply->exitCode == 0 || reply->exitCode == 2);
        FUZZ_CHECK(!reply->text.isEmpty() && reply->text.endsWith(QLatin1Char('\n')));
        return 0;  // refused, or the help or the version: Qt is not started
    }

    Arguments handed;
    char** qtArgv = commandLine.QtArgv();
    FUZZ_CHECK(qtArgv[commandLine.QtArgc()] == nullptr);
    for (int i = 0; i < commandLine.QtArgc(); ++i) {
        handed.emplace_back(qtArgv[i]);
    }
    FUZZ_CHECK(handed.front() == user.front());

    const Readings given = Given(user);
    bool x11Started = false;
    const Readings read = ReadAsQt(handed, platformAtStart, x11Started);
    for (const auto& [name, readings] : read) {
        const auto found = given.find(name);
        FUZZ_CHECK(found != given.end());  // nothing Qt reads that the user did not give
        if (Among(kWhileX11, name)) {
            FUZZ_CHECK(IsPartOf(readings, found->second));
        } else {
            FUZZ_CHECK(readings == found->second);
        }
    }
    for (const auto& [name, readings] : given) {
        const bool mayGoUnread = Among(kWhileX11, name) || (Among(kX11s, name) && !x11Started);
        FUZZ_CHECK(mayGoUnread || read.contains(name));
    }
    // The platform list Qt tries names a plugin there is.
    if (const auto platforms = given.find("platform"); platforms != given.end()) {
        FUZZ_CHECK(!FirstPlatform(*platforms->second.back().value).empty());
    }
    return 0;
}
