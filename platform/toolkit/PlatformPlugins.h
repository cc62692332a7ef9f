// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

// The platform plugins Qt could load at start, by the names -platform
// takes, read from each plugin's metadata without loading it: a name that
// is not among them ends in Qt's fatal error, so the command line refuses
// it first.
#pragma once

#include <QString>
#include <QStringList>

namespace cc::platform {

// The plugins linked into the program and, in a Qt that loads libraries,
// those in each of Qt's plugin folders and in `extraFolder` (Qt's
// -platformpluginpath, or QT_QPA_PLATFORM_PLUGIN_PATH; may be empty),
// sorted, each once.
[[nodiscard]] QStringList PlatformPluginNames(const QString& extraFolder);

}  // namespace cc::platform
