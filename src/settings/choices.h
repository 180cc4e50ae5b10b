// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game remembers from one run to the next: the size, the cue switch,
// the player's last accepted nickname and pick, the opponent, the match length,
// the three colours, and how many matches' replays the records keep (no
// window sets it: it is the file's alone). Paddle Free is never remembered. The defaults are the
// values the windows load with, so a game with nothing stored starts exactly
// as the windows are built.
//
// Every value here is a good one: the colours are items of their lists, the
// opponent and the pick characters of the cast, the nickname one the login
// dialog would accept.
#include "cast/cast.h"
#include "options/colours.h"

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace puckrush::settings {

inline constexpr std::array<int, 5> matchLengths{1, 3, 5, 7, 9};
// The most matches whose replays the records keep, besides each opponent's best win.
inline constexpr int mostReplaysKept = 100'000;

struct Choices {
    int sizePercent = 100;
    bool soundCues = true;
    QString nickname;                          // "" until a login is accepted
    std::optional<characters::Character> pick; // a player character
    characters::Character opponent = characters::Character::Pobbin;
    int games = 3;
    std::string_view background = colours::designBackground; // items of the colour lists
    std::string_view paddle = colours::designPaddle;
    std::string_view puck = colours::designPuck;
    int replaysKept = 500; // the last matches whose replays are kept, 0 to mostReplaysKept

    friend bool operator==(const Choices&, const Choices&) = default;
};

// The nickname the login dialog would take: letters and blanks only, at most
// 15 characters, and neither "" nor a single blank.
bool isGoodNickname(const QString& nickname);

} // namespace puckrush::settings
