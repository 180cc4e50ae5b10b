// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recorder of the match flow: the main window tells it a match's setup
// at Start and the match's result when it ends (a result window, Stop, the
// about box, Exit). Nothing of it runs in the tick: a won or lost match is
// handed to the record book just after the tick that ended it returns, and
// every other ending at once. The book writes on a thread of its own;
// recorded() follows when a write lands.
//
// The book is opened by the game (open()); a recorder without one records
// nothing, which is how the window tests run.
//
// A match's length in the records, `ended` - `started`, is its time in play:
// a pause moves `started` later by the time it lasted.
#include "match/playmodel.h"
#include "records/match.h"
#include "records/recordbook.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace puckrush::records {

class Recorder : public QObject {
    Q_OBJECT
  public:
    Recorder() = default;
    ~Recorder() override;

    void open(const QString& path);
    // Waits a bounded time for the matches still to be written.
    void close() { store_.reset(); }
    RecordBook* store() const { return store_.get(); }
    // The last matches whose replays the records keep (besides each
    // opponent's best win), for the book open now and any opened later.
    void setReplayBudget(int matches);

    // Follows the play model's matches from now on.
    void follow(const match::PlayModel& play);

    // ---- the hooks of the match flow
    void matchStarted(const match::Setup& setup);       // Start
    void matchEnded(const match::Result& result);       // won or lost: written after the tick
    void matchInterrupted(const match::Result& result); // Stop, the about box, Exit: stopped
    void matchPaused();                                 // the match in play is paused ...
    void matchResumed();                                // ... and goes on

    // The clock the matches are stamped by, in UTC; tests set their own.
    using Clock = std::function<QDateTime()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Hands over the matches still waiting; the game's end and the tests call it.
    void flush();

    // The process ends now, past every window (the display went away): the
    // match in play, ended as `result` says, and every match still waiting
    // are kept for the next start at once, without waiting for the book.
    void keepAtAbruptEnd(const match::Result& result);

    // The one-time notice of a damaged file kept aside; empty after the first call.
    QString takeNotice();

  signals:
    void recorded(); // matches were written, or the file opened

  private:
    void finish(const match::Result& result);

    std::unique_ptr<RecordBook> store_;
    int replayBudget_ = defaultReplayBudget;
    std::optional<Match> playing_;
    characters::Character playingOpponent_ = characters::Character::Pobbin;
    Clock clock_ = [] { return QDateTime::currentDateTimeUtc(); };
    QDateTime startedAt_;
    std::optional<QDateTime> pausedAt_; // the pause going on
    qint64 pausedMs_ = 0;               // the pauses over
    std::vector<Match> waiting_;
    bool noticeShown_ = false;
};

} // namespace puckrush::records
