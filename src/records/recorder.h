// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's recorder: it notes a match's facts at Start, watches
// Paddle Free while the match runs, and writes the match to the store when it
// ends (a result window's Load, Stop, the about box's Load, Exit). Nothing of
// it runs in the tick: a result is written just after the tick that ended the
// match returns, and every other ending is written at once.
//
// The store is opened by the game (open()); a recorder without one records
// nothing, which is how the window tests run.
#include "records/match.h"
#include "records/store.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace puckrush {
class Form1;
}

namespace puckrush::records {

class Recorder : public QObject {
    Q_OBJECT
  public:
    explicit Recorder(Form1& main);
    ~Recorder() override;

    void open(const QString& path);
    void close() { store_.reset(); }
    Store* store() const { return store_.get(); }

    // ---- the hooks of the match flow
    void matchStarted();             // Start
    void matchEnded(Outcome result); // a result window's Load: won or lost
    void matchInterrupted();         // Stop, the about box, Exit: stopped
    bool inPlay() const { return playing_.has_value(); }

    // Writes the matches still waiting; the game's end and the tests call it.
    void flush();

    // The one-time notice of a damaged file kept aside; empty after the first call.
    QString takeNotice();

  signals:
    void recorded(); // matches were written

  private:
    void finish(Outcome result);
    void watchPaddleFree();
    void freeClicked();

    Form1& main_;
    std::unique_ptr<Store> store_;
    std::optional<Match> playing_;
    std::vector<Match> waiting_;
    bool noticeShown_ = false;
};

} // namespace puckrush::records
