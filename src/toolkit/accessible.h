// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technology (a screen reader, the desktop's accessibility bus)
// is told about the game's controls, decided here once for all of them:
//
//  - the role: Qt's for the fields, lists, bars and buttons; a picture (Image)
//    is a graphic, a picture box a canvas, a shape a graphic, a line a separator;
//  - the name: a picture's title, what it shows ("Pobbin", "Flame", "Air
//    table"); else the control's caption ("Start", "Options"); else, for a
//    control that shows none (a field, a list, a bar, a bare check box, an empty
//    label), its design name ("Combo2", "List1", "cpu", "Sound", "cheese");
//  - the description: its tooltip.
//
// A control's value (the text of a field or a list's choice, a bar's position,
// a check box's state) is reported through Qt's own interfaces as usual.
#include <QString>

class QWidget;

namespace puckrush::toolkit {

// Called by every control's constructor: keeps its name and description current
// as its design name and tooltip change.
void describeControl(QWidget& control);
// Called after a control's caption or picture changes.
void renameControl(QWidget& control);
// What a picture shows, for its name: the title of its SVG file, in the
// player's language unless it names a character.
QString pictureName(const QString& svgResource);
// Records what a picture shows for its name.
void setShows(QWidget& picture, const QString& svgResource);

} // namespace puckrush::toolkit
