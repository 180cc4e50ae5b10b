// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/basedirs.h"

#include <QDir>
#include <QStringList>

namespace puckrush::files {
namespace {

// An unset or relative value gives an empty string; an absolute one comes back cleaned, so
// "/home/p//x/" becomes "/home/p/x".
QString absoluteVariable(const char* name) {
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

// The variable wins when it is absolute, else the fallback goes under HOME: with XDG_CONFIG_HOME
// unset and HOME=/home/p the result is /home/p/.config. With neither, the result is empty rather
// than a path relative to the working folder.
QString underHome(const char* variable, const char* fallback) {
    if (QString set = absoluteVariable(variable); !set.isEmpty())
        return set;
    const QString home = absoluteVariable("HOME");
    return home.isEmpty() ? QString() : QDir::cleanPath(home + u'/' + QLatin1String(fallback));
}

} // namespace

QString configHome() {
    return underHome("XDG_CONFIG_HOME", ".config");
}

QString dataHome() {
    return underHome("XDG_DATA_HOME", ".local/share");
}

// Both folders are worked out again on each call. With both missing, the line names "settings and
// records" and "XDG_CONFIG_HOME or XDG_DATA_HOME".
QString missingHomeNotice() {
    QStringList off;
    QStringList variables;
    if (configHome().isEmpty()) {
        off << QStringLiteral("settings");
        variables << QStringLiteral("XDG_CONFIG_HOME");
    }
    if (dataHome().isEmpty()) {
        off << QStringLiteral("records");
        variables << QStringLiteral("XDG_DATA_HOME");
    }
    if (off.isEmpty())
        return {};
    return QStringLiteral("Puckrush: %1 are off for this run: HOME is not set to an absolute "
                          "path, nor is %2")
        .arg(off.join(QStringLiteral(" and ")), variables.join(QStringLiteral(" or ")));
}

} // namespace puckrush::files
