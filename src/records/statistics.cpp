// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/statistics.h"

#include <algorithm>

namespace puckrush::records {
namespace {

using characters::cast;
using characters::Character;

constexpr std::array<Character, characters::castSize> ladderOrder() {
    std::array<Character, characters::castSize> order{};
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = cast[i].who;
    // Insertion sort: stable, and usable at compile time.
    for (std::size_t i = 1; i < order.size(); ++i)
        for (std::size_t j = i;
             j > 0 && characters::member(order[j]).skill < characters::member(order[j - 1]).skill;
             --j)
            std::swap(order[j], order[j - 1]);
    return order;
}

// Widest margin first, then the most goals scored.
bool better(Score a, Score b) {
    // Margin first: 3–1 and 5–3 both have a margin of 2, so the tie goes to 5–3 for its 5 goals;
    // 4–0 beats both.
    const int marginA = a.player - a.computer;
    const int marginB = b.player - b.computer;
    return marginA != marginB ? marginA > marginB : a.player > b.player;
}

} // namespace

// Looks the caption up by its UTF-8 bytes; a caption naming no member of the cast gives no
// opponent.
std::optional<Character> opponentOf(const QString& caption) {
    const QByteArray utf8 = caption.toUtf8();
    return characters::findCaption({utf8.constData(), static_cast<std::size_t>(utf8.size())});
}

Totals totals(std::span<const Match> matches) {
    Totals t;
    int run = 0;
    for (const Match& m : matches) {
        ++t.played;
        t.won += m.result == Outcome::Won;
        t.lost += m.result == Outcome::Lost;
        t.stopped += m.result == Outcome::Stopped;
        t.withPaddleFree += m.paddleFree;
        // Only a fair win lengthens the run. Won, won with Paddle Free, won gives runs 1, 0, 1, so
        // the longest is 1.
        run = m.result == Outcome::Won && !m.paddleFree ? run + 1 : 0;
        t.longestWinningRun = std::max(t.longestWinningRun, run);
    }
    return t;
}

Ladder ladder(std::span<const Match> matches) {
    static constexpr auto order = ladderOrder();
    Ladder rungs{};
    // Maps each Character's value to its rung index, so each match finds its rung without a
    // search.
    std::array<std::size_t, characters::castSize> rungOf{};
    for (std::size_t i = 0; i < order.size(); ++i) {
        rungs[i].opponent = order[i];
        rungOf[static_cast<std::size_t>(order[i])] = i;
    }
    for (const Match& m : matches) {
        const auto who = opponentOf(m.opponent);
        // A match whose opponent no caption names is left off the ladder, though totals() still
        // counts it.
        if (!who)
            continue;
        Rung& r = rungs[rungOf[static_cast<std::size_t>(*who)]];
        if (m.paddleFree) {
            ++r.freePlayed;
            r.freeWon += m.result == Outcome::Won;
            continue;
        }
        ++r.played;
        r.won += m.result == Outcome::Won;
        r.lost += m.result == Outcome::Lost;
        // A stopped match counts in played but never gives the best score.
        if (m.result != Outcome::Stopped) {
            const Score score{m.player, m.computer};
            if (!r.best || better(score, *r.best))
                r.best = score;
        }
    }
    return rungs;
}

std::vector<Bar> recentBars(std::span<const Match> matches, std::size_t count) {
    // With 10 matches and a count of 4, first is 6 and the bars are of matches 6 to 9; a count at
    // or above the size gives every match.
    const std::size_t first = matches.size() > count ? matches.size() - count : 0;
    std::vector<Bar> bars;
    bars.reserve(matches.size() - first);
    for (const Match& m : matches.subspan(first))
        bars.push_back({m.player - m.computer, m.result, m.paddleFree});
    return bars;
}

} // namespace puckrush::records
