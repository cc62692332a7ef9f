// SPDX-FileCopyrightText: 2026 The connected-components developers
// SPDX-License-Identifier: MIT

#include "PlatformPlugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QPluginLoader>
#include <QStaticPlugin>

namespace cc::platform {

namespace {

// What a platform plugin declares itself as: Qt's interface of platform
// integrations, whose version has stayed 5.3 through Qt 6.
constexpr QLatin1StringView kPlatformInterface(
    "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3");

void AddNames(const QJsonObject& metaData, QStringList& names) {
    if (metaData.value(QLatin1StringView("IID")).toString() != kPlatformInterface) {
        return;
    }
    const QJsonArray keys = metaData.value(QLatin1StringView("MetaData"))
                                .toObject()
                                .value(QLatin1StringView("Keys"))
                                .toArray();
    for (const auto& key : keys) {
        names.append(key.toString());
    }
}

#if QT_CONFIG(library)
void AddFolder(const QString& folder, QStringList& names) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
        AddNames(QPluginLoader(dir.filePath(file)).metaData(), names);
    }
}
#endif

}  // namespace

QStringList PlatformPluginNames(const QString& extraFolder) {
    QStringList names;
    for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins()) {
        AddNames(plugin.metaData(), names);
    }
#if QT_CONFIG(library)  // a Qt without it (the Windows and web builds') loads no plugin
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        AddFolder(folder + QLatin1StringView("/platforms"), names);
    }
    if (!extraFolder.isEmpty()) {
        AddFolder(extraFolder, names);
    }
#else
    (void)extraFolder;
#endif
    names.sort(Qt::CaseInsensitive);
    names.removeDuplicates();
    return names;
}

}  // namespace cc::platform
