// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows name their fonts as designed ("Comic Sans MS", "MS Sans Serif",
// "Arial"); the game bundles free look-alikes and maps the names onto them.
#include <QFont>
#include <QString>

namespace puckrush::toolkit {

// Loads every font embedded under ":/fonts/" and maps the three designed names
// onto the bundled families. Call once after the QApplication exists.
void registerBundledFonts();

// A font of the design's point size, at the zoom.
QFont vbFont(const QString& family, double pointSize, bool bold = false, bool italic = false);

} // namespace puckrush::toolkit
