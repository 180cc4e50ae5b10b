// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Records window shows, worked out from one nickname's matches
// (oldest first): the totals, the longest winning run, the ladder of the 27
// opponents and the goal difference of the last matches.
//
// A match with Paddle Free on is a cheat's match: it counts in the totals and
// in its opponent's Paddle Free column, never as a fair win, so it neither
// beats an opponent on the ladder nor lengthens a winning run.
#include "cast/cast.h"
#include "match/result.h"
#include "records/match.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace puckrush::records {

struct Totals {
    int played = 0;
    int won = 0;
    int lost = 0;
    int stopped = 0;
    int withPaddleFree = 0;
    int longestWinningRun = 0; // fair wins in a row; any other match ends a run
    friend bool operator==(const Totals&, const Totals&) = default;
};

using match::Score;

// One rung of the ladder: one opponent and the fair matches against it.
struct Rung {
    characters::Character opponent;
    int played = 0; // won, lost and stopped
    int won = 0;
    int lost = 0;
    std::optional<Score> best; // of the won and lost matches: widest margin, then most goals
    int freePlayed = 0;        // matches with Paddle Free on, shown apart
    int freeWon = 0;
    bool beaten() const { return won > 0; }
    friend bool operator==(const Rung&, const Rung&) = default;
};

// The 27 rungs, ordered by skill preset from the weakest opponent up; equal
// presets in the opponent list's order.
using Ladder = std::array<Rung, characters::castSize>;

// The opponent an `opponent` column names (the Computer caption), if any.
std::optional<characters::Character> opponentOf(const QString& caption);

Totals totals(std::span<const Match> matches);
Ladder ladder(std::span<const Match> matches);

struct Bar {
    int goalDifference; // player minus computer
    Outcome result;
    bool paddleFree;
    friend bool operator==(const Bar&, const Bar&) = default;
};
// The goal difference of each of the last `count` matches, oldest first.
std::vector<Bar> recentBars(std::span<const Match> matches, std::size_t count);

} // namespace puckrush::records
