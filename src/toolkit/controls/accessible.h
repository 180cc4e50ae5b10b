// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technology (a screen reader, the desktop's accessibility bus)
// is told about the game's controls, decided here once for all of them:
//
//  - the role: Qt's for the fields, lists, bars and buttons; a picture (Image)
//    is a graphic, a picture box a canvas, a shape a graphic, a line a
//    separator, a chart (QChartView) a chart;
//  - the name, in words a person reads on the screen: the name the program
//    gives a control without words (nameControl: "Step", "Speed"); else a
//    picture's title, what it shows ("Pobbin", "Flame", "Air table"); else
//    the control's caption ("Start", "Options"), for a read-only field the
//    text it shows; else the caption of the label that names it (nameAfter:
//    "Games" for the games list, "CPU skill" for the skill bar); else its
//    tooltip ("Select Your opponent"); else none. A design name ("Combo2",
//    "cpu") is never a name;
//  - the description: its tooltip.
//
// A control's value (the text of a field or a list's choice, a bar's position,
// a check box's state) is reported through Qt's own interfaces as usual.
#include <QString>

class QLabel;
class QWidget;

namespace puckrush::toolkit {

// Called by every control's constructor: keeps its name and description current
// as its caption, label and tooltip change.
void describeControl(QWidget& control);
// `label`, placed beside `control`, names it: its caption, without a closing
// colon, is the control's name when the control shows no caption of its own.
void nameAfter(QWidget& control, QLabel& label);
// Called after a control's caption or picture changes.
void renameControl(QWidget& control);
// What a picture shows, for its name: the title of its SVG file, in the
// player's language unless it names a character.
QString pictureName(const QString& svgResource);
// Names a control that shows no words of its own (a button with a drawn
// sign, a drop-down list of signs, a row told as a tool bar): this name goes
// before any other, and its tooltip stays its description.
void nameControl(QWidget& control, const QString& name);
// Records what a picture shows for its name.
void setShows(QWidget& picture, const QString& svgResource);
// Names a picture by who it shows, in place of its file's title: a
// portrait is named by the cast's own name for its character.
void setShowsName(QWidget& picture, const QString& name);

// A container whose hidden children are out of the accessibility tree: a
// child leaves it when hidden (AT-SPI hears it removed) and comes back when
// shown. The windows' client areas are such containers, so the portraits and
// buttons a window keeps hidden are not read out.
void leaveHiddenOut(QWidget& container);

// A row of controls that belong together, told as one tool bar by `name`.
void makeToolBar(QWidget& bar, const QString& name);

} // namespace puckrush::toolkit
