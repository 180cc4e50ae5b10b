// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One recorded match, as a row of the `matches` table holds it.
#include "match/result.h"
#include "replay/recording.h"

#include <QString>

#include <memory>
#include <optional>
#include <string_view>

namespace puckrush::records {

using match::Outcome;

// The `result` column's words.
constexpr std::string_view outcomeWord(Outcome o) {
    switch (o) {
    case Outcome::Won:
        return "won";
    case Outcome::Lost:
        return "lost";
    case Outcome::Stopped:
        break;
    }
    return "stopped";
}

constexpr std::optional<Outcome> outcomeFromWord(std::string_view word) {
    for (Outcome o : {Outcome::Won, Outcome::Lost, Outcome::Stopped})
        if (outcomeWord(o) == word)
            return o;
    return std::nullopt;
}

struct Match {
    QString started{};       // ISO 8601, UTC
    QString ended{};         // ISO 8601, UTC
    QString nickname{};      // the player's nickname
    QString pick{};          // the player's character, as Combo2 names it
    QString opponent{};      // the opponent's caption, as the score box shows it
    int skill = 50;          // cpu at Start
    bool paddleFree = false; // on at any time during the match
    int games = 3;           // the match length
    int player = 0;          // final scores
    int computer = 0;
    Outcome result = Outcome::Stopped;
    // How it was played, written with the row into `replays`; packed on the
    // book's thread. Not read back with the rows.
    std::shared_ptr<const replay::Recording> replay{};
    friend bool operator==(const Match&, const Match&) = default;
};

} // namespace puckrush::records
