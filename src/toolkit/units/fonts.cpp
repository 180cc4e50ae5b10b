// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/units/fonts.h"

#include "toolkit/units/twips.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <utility>

namespace puckrush::toolkit {
namespace {

// Each designed family name is paired with the free family drawn in its place; two of the names
// share Liberation Sans.
constexpr std::array<std::pair<const char*, const char*>, 3> substitutes{{
    {"Comic Sans MS", "Comic Neue"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
}};

} // namespace

void registerBundledFonts() {
    // Walks every file in the Qt resource directory :/fonts. A file Qt cannot load is reported
    // with a warning and skipped.
    QDirIterator files(QStringLiteral(":/fonts"), QDir::Files);
    while (files.hasNext()) {
        const QString file = files.next();
        if (QFontDatabase::addApplicationFont(file) < 0)
            qWarning("Puckrush: could not load the font %s", qPrintable(file));
    }
    QStringList missing;
    // Substitutions are registered even for a look-alike that is not installed. The `missing` list
    // keeps Liberation Sans from being reported twice.
    for (const auto& [designed, lookAlike] : substitutes) {
        const QString family = QString::fromLatin1(lookAlike);
        QFont::insertSubstitution(QString::fromLatin1(designed), family);
        if (!missing.contains(family) && !QFontDatabase::hasFamily(family)) {
            missing << family;
            qWarning("Puckrush: the font %s is not installed; captions may not fit their controls",
                     qPrintable(family));
        }
    }
}

// Callers pass the design's point size; fontPoints scales it by the current zoom.
QFont vbFont(const QString& family, double pointSize, bool bold, bool italic) {
    QFont font(family);
    font.setPointSizeF(fontPoints(pointSize));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace puckrush::toolkit
