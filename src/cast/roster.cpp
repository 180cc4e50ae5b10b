// SPDX-License-Identifier: GPL-3.0-or-later
#include "cast/roster.h"

#include "toolkit/controls/accessible.h"
#include "toolkit/controls/controls.h"
#include "toolkit/units/text.h"

#include <QString>

#include <cassert>

namespace puckrush::characters {

namespace {

// Row of a character in both portrait arrays; every Character value must be below castSize to
// index them.
constexpr std::size_t row(Character who) {
    return static_cast<std::size_t>(who);
}

using toolkit::qstr;

// Builds one portrait as a child of parent, placed at its store place shifted by offset in twips;
// an empty tooltip leaves the image without one.
toolkit::Image* makeImage(QWidget& parent, const Portrait& spec, std::string_view tooltip,
                          const CastMember& who, Place offset) {
    auto* image = new toolkit::Image(&parent);
    image->setObjectName(objectName(spec.control));
    image->setStretch(spec.stretched);
    image->setPicture(qstr(who.picture));
    // Named as the score box names the character ("Wilfo's Grandpa"), never
    // by a tooltip of the design ("Visitor").
    toolkit::setShowsName(*image, qstr(who.caption));
    toolkit::placeTwips(*image, spec.store.left + offset.left, spec.store.top + offset.top,
                        spec.width, spec.height);
    if (!tooltip.empty())
        image->setToolTip(qstr(tooltip));
    // Every portrait starts hidden, so nothing appears until show() picks it.
    image->hide();
    return image;
}

// Any role other than Player selects the opponent array.
const std::array<toolkit::Image*, castSize>& ofRole(const std::array<toolkit::Image*, castSize>& p,
                                                    const std::array<toolkit::Image*, castSize>& o,
                                                    Role role) {
    return role == Role::Player ? p : o;
}

} // namespace

// A negative index marks a control outside a family and yields the bare name; index 0 still gets
// the suffix, as in "Pobbin(0)".
QString objectName(ControlName control) {
    return control.index < 0 ? qstr(control.name)
                             : QStringLiteral("%1(%2)").arg(qstr(control.name)).arg(control.index);
}

// A character without a player entry leaves its players_ slot null, and find, isShown, show and
// hideAll all skip or report those null slots; only the player tooltip depends on the window kind.
PortraitSet::PortraitSet(QWidget& parent, PortraitWindow window, Place offset) {
    for (const CastMember& m : cast) {
        if (m.player) {
            const std::string_view tip = window == PortraitWindow::Result
                                             ? m.player->resultTooltip
                                             : m.player->portrait.tooltip;
            players_[row(m.who)] = makeImage(parent, m.player->portrait, tip, m, offset);
        }
        opponents_[row(m.who)] = makeImage(parent, m.opponent, m.opponent.tooltip, m, offset);
    }
}

toolkit::Image* PortraitSet::find(Character who, Role role) const {
    return ofRole(players_, opponents_, role)[row(who)];
}

// Checks each cast member's opponent control before its player control, so the first match in cast
// order wins; an unknown control gives nullptr.
toolkit::Image* PortraitSet::find(ControlName control) const {
    for (const CastMember& m : cast) {
        if (m.opponent.control == control)
            return opponents_[row(m.who)];
        if (m.player && m.player->portrait.control == control)
            return players_[row(m.who)];
    }
    return nullptr;
}

toolkit::Image& PortraitSet::image(Character who, Role role) const {
    toolkit::Image* found = find(who, role);
    assert(found && "an opponent-only character has no player portrait");
    return *found;
}

bool PortraitSet::isShown(Character who, Role role) const {
    const toolkit::Image* found = find(who, role);
    // A missing portrait counts as not shown, so this never trips the assert in image().
    return found && !found->isHidden();
}

void PortraitSet::show(Character who, Role role, Place place, toolkit::Scale scale) {
    toolkit::Image& shown = image(who, role);
    // The other portraits of this role are hidden before the chosen one is moved and shown; null
    // slots are skipped.
    for (toolkit::Image* other : ofRole(players_, opponents_, role))
        if (other && other != &shown)
            other->hide();
    toolkit::moveTo(shown, place.left, place.top, scale);
    shown.show();
}

void PortraitSet::hideAll(Role role) {
    for (toolkit::Image* image : ofRole(players_, opponents_, role))
        if (image)
            image->hide();
}

void showPlayer(PortraitSet& mainWindow, Character who) {
    mainWindow.show(who, Role::Player, mainPlayerRow, toolkit::centimetres);
}

void showOpponent(PortraitSet& mainWindow, Character who) {
    mainWindow.show(who, Role::Opponent, mainOpponentRow, toolkit::centimetres);
}

void showSides(PortraitSet& resultWindow, std::optional<Character> player,
               std::optional<Character> opponent) {
    if (player)
        resultWindow.show(*player, Role::Player, resultPlayerPlace, toolkit::twipsScale);
    if (opponent)
        resultWindow.show(*opponent, Role::Opponent, resultOpponentPlace, toolkit::twipsScale);
}

// Returns the first character in cast order whose portrait of that role is visible.
std::optional<Character> shownCharacter(const PortraitSet& set, Role role) {
    for (const CastMember& m : cast)
        if (set.isShown(m.who, role))
            return m.who;
    return std::nullopt;
}

} // namespace puckrush::characters
