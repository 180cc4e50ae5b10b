// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/fonts.h"

#include "toolkit/twips.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QtGlobal>

#include <array>
#include <utility>

namespace puckrush::toolkit {
namespace {

// Each pair maps a font name the windows were designed with to the bundled family that stands in
// for it.
constexpr std::array<std::pair<const char*, const char*>, 3> substitutes{{
    {"Comic Sans MS", "Comic Neue"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
}};

} // namespace

// A font that fails to load is reported and skipped, and the rest still load. The substitutions
// then let a QFont that asks for a designed name resolve to the bundled family.
void registerBundledFonts() {
    QDirIterator files(QStringLiteral(":/fonts"), QDir::Files);
    while (files.hasNext()) {
        const QString file = files.next();
        if (QFontDatabase::addApplicationFont(file) < 0)
            qWarning("Puckrush: could not load the font %s", qPrintable(file));
    }
    for (const auto& [designed, bundled] : substitutes)
        QFont::insertSubstitution(QString::fromLatin1(designed), QString::fromLatin1(bundled));
}

QFont vbFont(const QString& family, double pointSize, bool bold, bool italic) {
    QFont font(family);
    // The design's size passes through fontPoints before it is set, as a fractional point size.
    font.setPointSizeF(fontPoints(pointSize));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace puckrush::toolkit
