// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/announcements.h"

#include "mainwindow/tableview.h"
#include "toolkit/units/text.h"

#include <optional>
#include <utility>

namespace puckrush {

Announcements::Announcements(match::PlayModel& play, toolkit::Announcer& announcer,
                             const TableView& table)
    : QObject(&announcer), play_(play), announcer_(announcer), table_(table),
      heard_(play.scoreNow()) {
    // heard_ starts at the current score, so the first change is compared with it rather than with
    // nought.
    connect(&play_, &match::PlayModel::changed, this, &Announcements::changed);
    // A replay shown or closed brings another score into the box: no goal.
    connect(&play_, &match::PlayModel::watchingChanged, this, [this] {
        // Taking the new score as heard keeps the jump to or from the replay's score from sounding
        // like a goal or a new match.
        heard_ = play_.scoreNow();
        lastGoal_.clear();
    });
    connect(&play_, &match::PlayModel::matchEnded, this, [this](const match::Result& result) {
        // The last goal is spoken before the result, for example "You scored. You 7, Name 5. You
        // won the match, 7 to 5."; it is left unchanged, so it is spoken again if another match
        // ends without a goal.
        announcer_.announce(lastGoal_.isEmpty() ? ending(result)
                                                : lastGoal_ + u' ' + ending(result));
    });
    connect(&play_, &match::PlayModel::pausedChanged, this,
            [this](bool paused) { announcer_.announce(this->paused(paused)); });
}

// A goal is a score one higher than the last one seen; Start and a closed
// result window set it back to nought, which is no goal.
void Announcements::changed() {
    const match::Score now = play_.scoreNow();
    // heard_ becomes the new score, and before keeps the old one for comparison.
    const match::Score before = std::exchange(heard_, now);
    std::optional<engine::Side> scorer;
    // Going from 2–1 to 3–1 is a player goal. Going from 3–1 to 0–0, or a change on both sides at
    // once, is no goal and forgets the last one.
    if (now.player == before.player + 1 && now.computer == before.computer)
        scorer = engine::Side::Player;
    else if (now.computer == before.computer + 1 && now.player == before.player)
        scorer = engine::Side::Computer;
    else if (now != before)
        lastGoal_.clear(); // a new match
    if (scorer) {
        lastGoal_ = goal(*scorer, now, play_.opponent());
        announcer_.announce(lastGoal_);
    }
}

QString Announcements::goal(engine::Side scorer, match::Score score,
                            characters::Character opponent) {
    const QString name = toolkit::qstr(characters::member(opponent).caption);
    if (scorer == engine::Side::Player)
        return tr("You scored. You %1, %2 %3.").arg(score.player).arg(name).arg(score.computer);
    // %1 appears twice, so the opponent's name fills both places, as in "Name scored. You 2, Name
    // 3.".
    return tr("%1 scored. You %2, %1 %3.").arg(name).arg(score.player).arg(score.computer);
}

QString Announcements::ending(const match::Result& result) {
    if (result.outcome == match::Outcome::Won)
        return tr("You won the match, %1 to %2.")
            .arg(result.score.player)
            .arg(result.score.computer);
    return tr("You lost the match, %1 to %2.").arg(result.score.player).arg(result.score.computer);
}

QString Announcements::paused(bool paused) const {
    // The paused text comes from the table view, so it matches the card the table shows.
    return paused ? table_.pausedCard() : tr("Playing on.");
}

} // namespace puckrush
