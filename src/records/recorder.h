#pragma once
// The main window's recorder: it notes a match's facts at Start, watches
// Paddle Free while the match runs, and hands the match to the record book
// when it ends (a result window's Load, Stop, the about box's Load, Exit).
// Nothing of it runs in the tick: a result is handed over just after the tick
// that ended the match returns, and every other ending at once. The book
// writes on a thread of its own; recorded() follows when a write lands.
//
// The book is opened by the game (open()); a recorder without one records
// nothing, which is how the window tests run.
#include "records/match.h"
#include "records/recordbook.h"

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
    // Waits a bounded time for the matches still to be written.
    void close() { store_.reset(); }
    RecordBook* store() const { return store_.get(); }

    // ---- the hooks of the match flow
    void matchStarted();             // Start
    void matchEnded(Outcome result); // a result window's Load: won or lost
    void matchInterrupted();         // Stop, the about box, Exit: stopped
    bool inPlay() const { return playing_.has_value(); }

    // Hands over the matches still waiting; the game's end and the tests call it.
    void flush();

    // The one-time notice of a damaged file kept aside; empty after the first call.
    QString takeNotice();

  signals:
    void recorded(); // matches were written, or the file opened

  private:
    void finish(Outcome result);
    void watchPaddleFree();
    void freeClicked();

    Form1& main_;
    std::unique_ptr<RecordBook> store_;
    std::optional<Match> playing_;
    std::vector<Match> waiting_;
    bool noticeShown_ = false;
};

} // namespace puckrush::records
