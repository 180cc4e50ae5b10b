// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A match as Start begins it and as it ends: the values the play model hands
// to the result window and to the records. The scores are final; Paddle Free
// says whether the cheat was on at any moment of the match; the replay is
// how it was played, to be kept with it and watched again.
#include "cast/cast.h"
#include "replay/recording.h"

#include <QString>

#include <memory>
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
    characters::Character opponent = characters::Character::Pobbin;
    int games = 3;           // the match length
    bool paddleFree = false; // on at any moment of the match
    // The match from its Start to this end; none for a match never started.
    std::shared_ptr<const replay::Recording> replay{};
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
    QString nickname;
    std::optional<characters::Character> pick;
    characters::Character opponent = characters::Character::Pobbin;
    int skill = 50; // the computer's skill at Start
    int games = 3;
    bool paddleFree = false;
};

} // namespace puckrush::match
