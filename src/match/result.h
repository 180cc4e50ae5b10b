// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A match as it ends: the one value the main window hands to the result window
// and to the records. The scores are final; the opponent is the caption the
// score box showed; Paddle Free says whether the cheat was on at any moment of
// the match.
#include "cast/roster.h"

#include <QString>

#include <optional>

namespace puckrush::match {

// For the player: a match is won, lost, or stopped before either side reached the length.
enum class Outcome { Won, Lost, Stopped };

struct Score {
    int player = 0;
    int computer = 0;
    friend bool operator==(const Score&, const Score&) = default;
};

struct Result {
    Outcome outcome = Outcome::Stopped;
    Score score;
    QString opponent;        // the caption of Computer
    int games = 3;           // the match length
    bool paddleFree = false; // on at any moment of the match
    friend bool operator==(const Result&, const Result&) = default;
};

// The side whose portrait the flame marks; none for a stopped match.
constexpr std::optional<characters::Role> loser(Outcome outcome) {
    switch (outcome) {
    case Outcome::Won:
        return characters::Role::Opponent;
    case Outcome::Lost:
        return characters::Role::Player;
    case Outcome::Stopped:
        break;
    }
    return std::nullopt;
}

// A match as Start begins it.
struct Setup {
    QString nickname; // the caption of cheese
    std::optional<characters::Character> pick;
    QString opponent; // the caption of Computer
    int skill = 50;   // cpu at Start
    int games = 3;
    bool paddleFree = false;
};

} // namespace puckrush::match
