// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/cuelookup.h"

#include <QCoreApplication>
#include <QDir>

namespace puckrush {
namespace {

// The path's parts, or nothing when a part could reach outside the root.
std::optional<QStringList> safeParts(std::string_view path) {
    const QString text = QString::fromLatin1(path.data(), static_cast<qsizetype>(path.size()));
    const QStringList parts = text.split(QLatin1Char('\\'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
            part.contains(QLatin1Char('/')) || part.contains(QLatin1Char(':')))
            return std::nullopt;
    }
    return parts;
}

// The entry of `dir` named `name` regardless of letter case; an exact match wins.
std::optional<QString> findEntry(const QDir& dir, const QString& name, QDir::Filters kind) {
    const QStringList entries =
        dir.entryList(kind | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    if (entries.contains(name))
        return name;
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return std::nullopt;
}

// The entry named by `parts` under `root` of the given kind.
std::optional<QString> resolveIn(const QString& root, const QStringList& parts,
                                 QDir::Filters kind) {
    QDir dir(root);
    if (!dir.exists())
        return std::nullopt;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const auto folder = findEntry(dir, parts[i], QDir::Dirs);
        if (!folder || !dir.cd(*folder))
            return std::nullopt;
    }
    const auto file = findEntry(dir, parts.back(), kind);
    if (!file)
        return std::nullopt;
    return dir.absoluteFilePath(*file);
}

} // namespace

std::optional<QString> resolveCue(std::string_view path, const QStringList& searchRoots) {
    const auto parts = safeParts(path);
    if (!parts)
        return std::nullopt;
    for (const QString& root : searchRoots)
        if (auto found = resolveIn(root, *parts, QDir::Files))
            return found;
    // No root holds a file of that name: the first entry of another kind (a
    // folder, a pipe, a device, a broken link), for the file check to refuse
    // by name.
    for (const QString& root : searchRoots)
        if (auto found = resolveIn(root, *parts, QDir::Dirs | QDir::System))
            return found;
    return std::nullopt;
}

QStringList cueSearchRoots() {
    QStringList roots{QDir::currentPath()};
    if (QCoreApplication::instance()) {
        const QDir executable(QCoreApplication::applicationDirPath());
        roots.append(executable.path());
        // The data folder is found from the game's own folder, wherever the
        // installation was put.
        roots.append(QDir::cleanPath(executable.filePath(QStringLiteral(PUCKRUSH_DATA_DIR))));
    }
    roots.removeDuplicates();
    return roots;
}

} // namespace puckrush
