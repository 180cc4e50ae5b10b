// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows name their fonts as designed ("Comic Sans MS", "MS Sans Serif",
// "Arial"); the game maps the names onto free look-alikes, bundled or the
// system's.
#include <QFont>
#include <QString>

namespace puckrush::toolkit {

// Loads every font embedded under ":/fonts/" (none in a build that takes the
// system's fonts) and maps the three designed names onto Comic Neue and
// Liberation Sans; each family found nowhere is told on stderr. Call once
// after the QApplication exists.
void registerBundledFonts();

// A font of the design's point size, at the zoom.
QFont vbFont(const QString& family, double pointSize, bool bold = false, bool italic = false);

} // namespace puckrush::toolkit
