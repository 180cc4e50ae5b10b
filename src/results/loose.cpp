// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/loose.h"

#include "sound/cues.h"

namespace puckrush {
namespace {

using characters::ControlName;

// Flame(0) is the flame that looseDesign names as the loser's; Image2(1) starts hidden.
constexpr std::array<PictureSpec, 6> pictures{{
    {{"Flame", 0}, ":/pictures/flame.svg", 120, 960, true},
    {{"Image2", 1}, ":/pictures/lose-3.svg", 3120, 960, false},
    {{"Image2", 2}, ":/pictures/lose-2.svg", 600, 240, true},
    {{"Image2", 0}, ":/pictures/lose-1.svg", 2880, 240, true},
    // Out of sight: a spare flame and a picture no handler touches.
    {{"Flame", 4}, ":/pictures/flame.svg", 7560, 6480, false},
    {{"Image1"}, ":/pictures/lose-4.svg", 6000, 2880, true},
}};

// Listed front first; stack() raises them from last to first, so Flame(0) ends up in front of all
// the others.
constexpr std::array<ControlName, 7> frontToBack{
    {{"Flame", 0}, {"Image2", 1}, {"Image2", 2}, {"Names"}, {"Image2", 0}, {"Label1"}, {"Blue"}}};

// In back's 0x00BBGGRR layout this is red FF, green 80, blue 00; the big labels are drawn on the
// same colour.
constexpr ResultDesign looseDesign{
    .caption = " You Lost!!!",
    .back = 0x000080FF,
    .design = {5490, 4440, 3840, 2595},
    .loadedHeight = 3075,
    .headline = "Bad Luck",
    .result = "You Lost the Match!!",
    .names = {600, 840, 2535, 615},
    .loser = characters::Role::Player,
    .loserFlame = {"Flame", 0},
    .usualCue = cues::boo,
    .pictures = pictures,
    .frontToBack = frontToBack,
    .portraitRowsShift = -3000, // store rows 9480 and 10080 move to 6480 and 7080
};

} // namespace

// All the window's looks come from looseDesign; the class adds nothing of its own.
loose::loose(Form1& main) : ResultWindow(main, looseDesign) {}

} // namespace puckrush
