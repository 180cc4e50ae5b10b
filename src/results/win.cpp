// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/win.h"

#include "sound/cues.h"

namespace puckrush {
namespace {

using characters::ControlName;

// Three pictures with their resource paths, numbers and flags. Only the first names a control by
// both a name and the number 4, the same pair the design gives as loserFlame.
constexpr std::array<PictureSpec, 3> pictures{{
    {{"Flame", 4}, ":/pictures/flame.svg", 3240, 960, true},
    {{"Image1"}, ":/pictures/win-1.svg", 480, 240, true},
    {{"Image2"}, ":/pictures/win-2.svg", 2880, 240, true},
}};

// The six controls named from front to back. The flame pair leads, then the two pictures, then
// Label1, Blue and Names.
constexpr std::array<ControlName, 6> frontToBack{
    {{"Flame", 4}, {"Image1"}, {"Image2"}, {"Label1"}, {"Blue"}, {"Names"}}};

constexpr ResultDesign winDesign{
    .caption = " You Won!!!",
    .back = 0x00FF8080,
    .design = {5490, 4185, 10560, 7350},
    .loadedHeight = 3150,
    .headline = "Well Done",
    .result = "You Won the Match!!",
    .names = {720, 840, 2415, 615},
    .loser = characters::Role::Opponent,
    .loserFlame = {"Flame", 4},
    .usualCue = cues::applause,
    .pictures = pictures,
    .frontToBack = frontToBack,
    .portraitRowsShift = -3960, // store rows 9480 and 10080 move to 5520 and 6120
};

} // namespace

// The window keeps no state of its own. Everything it shows and plays comes from the constant
// design handed to ResultWindow.
Win::Win(Form1& main) : ResultWindow(main, winDesign) {}

} // namespace puckrush
