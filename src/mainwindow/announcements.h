// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader hears of the match without looking: each goal with the
// score, the end of the match, the pause and playing on. Follows the play
// model and says it through the main window's announcer. The goal that ends
// a match is told again with the end, which comes at once and would cut it
// short.
#include "mainwindow/tableview.h"
#include "match/playmodel.h"
#include "toolkit/controls/announcer.h"

#include <QObject>
#include <QString>

namespace puckrush {

class Announcements : public QObject {
    Q_OBJECT
  public:
    // The pause is told as the table's card tells it.
    Announcements(match::PlayModel& play, toolkit::Announcer& announcer, const TableView& table);

    // The words for each moment, in the player's language.
    static QString goal(engine::Side scorer, match::Score score, characters::Character opponent);
    static QString ending(const match::Result& result);
    QString paused(bool paused) const;

  private:
    void changed();

    match::PlayModel& play_;
    toolkit::Announcer& announcer_;
    const TableView& table_;
    match::Score heard_; // the score last seen
    QString lastGoal_;   // the goal last told, told again with the end it made
};

} // namespace puckrush
