// SPDX-License-Identifier: GPL-3.0-or-later
// The two result windows side by side: everything that tells the won-match
// window from the lost-match window.
#include "results/resultwindow.h"

#include "sound/cues.h"

#include <array>

namespace puckrush {
namespace {

using characters::ControlName;

constexpr std::array<PictureSpec, 3> winPictures{{
    {{"Flame", 4}, ":/pictures/flame.svg", {3240, 960}, true},
    {{"Image1"}, ":/pictures/win-1.svg", {480, 240}, true},
    {{"Image2"}, ":/pictures/win-2.svg", {2880, 240}, true},
}};

constexpr std::array<PictureSpec, 6> loosePictures{{
    {{"Flame", 0}, ":/pictures/flame.svg", {120, 960}, true},
    {{"Image2", 1}, ":/pictures/lose-3.svg", {3120, 960}, false},
    {{"Image2", 2}, ":/pictures/lose-2.svg", {600, 240}, true},
    {{"Image2", 0}, ":/pictures/lose-1.svg", {2880, 240}, true},
    // Out of sight: a spare flame and a picture no handler touches.
    {{"Flame", 4}, ":/pictures/flame.svg", {7560, 6480}, false},
    {{"Image1"}, ":/pictures/lose-4.svg", {6000, 2880}, true},
}};

constexpr std::array<ControlName, 6> winFrontToBack{
    {{"Flame", 4}, {"Image1"}, {"Image2"}, {"Label1"}, {"Blue"}, {"Names"}}};
constexpr std::array<ControlName, 7> looseFrontToBack{
    {{"Flame", 0}, {"Image2", 1}, {"Image2", 2}, {"Names"}, {"Image2", 0}, {"Label1"}, {"Blue"}}};

// By the player's outcome: won, lost.
constexpr std::array<ResultDesign, 2> designs{{
    {
        .caption = QT_TRANSLATE_NOOP("puckrush::ResultWindow", " You Won!!!"),
        .back = 0x00FF8080,
        .design = {5490, 4185, 10560, 7350},
        .loadedHeight = 3150,
        .headline = QT_TRANSLATE_NOOP("puckrush::ResultWindow", "Well Done"),
        .result = QT_TRANSLATE_NOOP("puckrush::ResultWindow", "You Won the Match!!"),
        .names = {720, 840, 2415, 615},
        .loserFlame = {"Flame", 4},
        .usualCue = cues::applause,
        .pictures = winPictures,
        .frontToBack = winFrontToBack,
        .portraitRowsShift = -3960, // store rows 9480 and 10080 move to 5520 and 6120
    },
    {
        .caption = QT_TRANSLATE_NOOP("puckrush::ResultWindow", " You Lost!!!"),
        .back = 0x000080FF,
        .design = {5490, 4440, 3840, 2595},
        .loadedHeight = 3075,
        .headline = QT_TRANSLATE_NOOP("puckrush::ResultWindow", "Bad Luck"),
        .result = QT_TRANSLATE_NOOP("puckrush::ResultWindow", "You Lost the Match!!"),
        .names = {600, 840, 2535, 615},
        .loserFlame = {"Flame", 0},
        .usualCue = cues::boo,
        .pictures = loosePictures,
        .frontToBack = looseFrontToBack,
        .portraitRowsShift = -3000, // store rows 9480 and 10080 move to 6480 and 7080
    },
}};

} // namespace

const ResultDesign& resultDesign(match::Outcome outcome) {
    return designs[outcome == match::Outcome::Won ? 0 : 1];
}

} // namespace puckrush
