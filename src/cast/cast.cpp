// SPDX-License-Identifier: GPL-3.0-or-later
#include "cast/cast.h"

namespace puckrush::characters {

namespace {

constexpr bool castInOrder() {
    for (std::size_t i = 0; i < castSize; ++i)
        if (static_cast<std::size_t>(cast[i].who) != i)
            return false;
    return true;
}
static_assert(castInOrder(), "the cast table's rows follow the Character enum");

// The pair meets when the player plays one of its two and the opponent is the other.
bool meets(const RivalPair& pair, std::optional<Character> player, Character opponent) {
    return (player == pair.first && opponent == pair.second) ||
           (player == pair.second && opponent == pair.first);
}

} // namespace

cues::Cue selectionCue(std::optional<Character> player, Character opponent) {
    for (const RivalPair& pair : rivalPairs)
        if (meets(pair, player, opponent))
            return pair.cue;
    return member(opponent).cue;
}

cues::Cue startCue(std::optional<Character> player, Character opponent) {
    for (const RivalPair& pair : rivalPairs)
        if (pair.playedAtStart && meets(pair, player, opponent))
            return pair.cue;
    return {};
}

} // namespace puckrush::characters
