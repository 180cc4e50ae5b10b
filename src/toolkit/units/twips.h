// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Twips are the game's unit of place and size (1440 to the inch). At the design
// size a pixel is 15 twips; the zoom (the player's size, 1 = 100%) divides that,
// so at 2 a pixel is 7.5 twips. This is the one mapping between twips and
// pixels: places, sizes, fonts, line widths and the pointer all go through it.
// Qt's high-DPI scaling keeps it crisp on dense screens.
// Each window also has a scale of its own for the Left and Top of its controls
// (centimetres on the main window, odd units on the login dialog): a Scale says
// how many twips one of its units is.
//
// A widget keeps its last Left/Top as unrounded twips in a property, so a place
// written in some scale reads back as written, not snapped to whole pixels.
#include "toolkit/units/geometry.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <cstdint>

class QWidget;

namespace puckrush::toolkit {

// The size factor of every window: 1, 1.5, 2, 2.5 or 3. setZoom()
// (toolkit/windows/zoom.h) sets it and re-lays every open window at once.
double zoom();
// Only the factor, for setZoom().
void storeZoom(double factor);

// Whole pixels for a length or place in twips, rounded to nearest.
int toPixels(double twips);
int toPixelsAt(double twips, double zoom);
// Unrounded pixels, for drawing that glides.
double toPixelsF(double twips);
double toTwips(double pixels);
// A line of `designPixels` at the design size, at least one pixel wide.
int linePixels(int designPixels);
// A font size in points at the design size, at the zoom.
double fontPoints(double designPoints);

// Place and size a widget from twips, relative to its parent's client origin.
void placeTwips(QWidget& widget, double left, double top, double width, double height);
inline void placeTwips(QWidget& widget, Rect box) {
    placeTwips(widget, box.left, box.top, box.width, box.height);
}
void resizeTwips(QWidget& widget, double width, double height);

// Left and Top in a scale's units (twips by default).
void moveTo(QWidget& widget, double left, double top, Scale scale = twipsScale);
void setLeft(QWidget& widget, double left, Scale scale = twipsScale);
void setTop(QWidget& widget, double top, Scale scale = twipsScale);
double left(const QWidget& widget, Scale scale = twipsScale);
double top(const QWidget& widget, Scale scale = twipsScale);
double widthTwips(const QWidget& widget);
double heightTwips(const QWidget& widget);
// Places and sizes the widget again from the twips last written, at the zoom.
void followZoom(QWidget& widget);

// Colours are stored as 0x00BBGGRR.
constexpr QColor fromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                  static_cast<int>((bgr >> 16) & 0xFFu));
}

// The colours every window's controls start from, whatever the desktop's
// theme: black text, grey disabled text, blue selection, light faces and
// fields. A window's client area and its controls take it whole, so a dark
// system palette reaches only the menus, the title bar and the system's own
// dialogs. A back or text colour a control sets overrides its roles, and the
// controls inside it take them.
QPalette designPalette();
// Gives a window's client area and every control in it the design's colours
// with their own back and text colours over them (Form does, at Load).
void giveDesignColours(QWidget& client);

void setBackColor(QWidget& widget, std::uint32_t bgr);
void setForeColor(QWidget& widget, std::uint32_t bgr);
std::uint32_t backColor(const QWidget& widget);
void setFont(QWidget& widget, const QString& family, double pointSize, bool bold = false,
             bool italic = false);
// A font made at zoom `from`, brought to the zoom now.
void followZoom(QFont& font, double from);

} // namespace puckrush::toolkit
