// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The portraits of the cast on a window. Each of the main window, Win and
// loose carries one image per character and role (a PortraitSet, 16 player +
// 27 opponent portraits), built hidden from the cast table; the play model
// says who plays, and the operations below show it. Showing one character
// hides every other portrait of that role.
#include "cast/cast.h"

#include "toolkit/units/twips.h"

class QString;
class QWidget;

namespace puckrush::toolkit {
class Image;
}

namespace puckrush::characters {

// The control's object name: "Pobbin(4)" in a family, "Halvane2" alone.
QString objectName(ControlName control);

// Which window a portrait set is built for: the result windows name five
// player portraits that the main window leaves without a tooltip.
enum class PortraitWindow { Main, Result };

// The 43 portrait images of one window, built hidden from the cast table. The
// images are children of the parent widget, which owns them.
class PortraitSet {
  public:
    // Each image at its store place shifted by `offset` (twips).
    PortraitSet(QWidget& parent, PortraitWindow window, Place offset = {});

    // nullptr for the player portrait of an opponent-only character.
    toolkit::Image* find(Character who, Role role) const;
    toolkit::Image* find(ControlName control) const;
    // For a portrait that exists; the player portrait of an opponent-only
    // character is a programming error.
    toolkit::Image& image(Character who, Role role) const;
    bool isShown(Character who, Role role) const;

    // Shows `who` in `role` at (left, top) in `scale` and hides every other
    // portrait of that role; the other role is not touched.
    void show(Character who, Role role, Place place, toolkit::Scale scale);
    void hideAll(Role role);

  private:
    std::array<toolkit::Image*, castSize> players_{};   // owned by the parent widget
    std::array<toolkit::Image*, castSize> opponents_{}; // owned by the parent widget
};

// Showing who plays.
void showPlayer(PortraitSet& mainWindow, Character who);   // player row of the main window
void showOpponent(PortraitSet& mainWindow, Character who); // opponent row of the main window
// Shows both sides on a result window, each at its place there; a side that
// is none leaves that role as it is.
void showSides(PortraitSet& resultWindow, std::optional<Character> player,
               std::optional<Character> opponent);
// The character whose portrait of `role` shows on a window, if any: what the
// player sees there, never where the game keeps who plays.
std::optional<Character> shownCharacter(const PortraitSet& set, Role role);

} // namespace puckrush::characters
