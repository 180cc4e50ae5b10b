// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Records window: one nickname's matches at a glance. The totals and the
// longest winning run, the ladder of the 27 opponents (a star on each one
// beaten fairly at least once), and the goal difference of the last matches
// as a chart. Export… writes the nickname's matches as CSV on a thread of its
// own while the window goes on (closing the window stops it, leaving no file);
// Forget… deletes them after a confirmation. The matches whose replays are
// kept are listed, the newest first, and Watch hands the chosen one to
// whoever plays it (watchRequested).
//
// An ordinary window: it neither keeps the focus nor stops the tick, and it
// follows the store, showing each match as soon as it is written, and the
// login, showing a newly accepted nickname. By keyboard, Tab goes nickname,
// ladder (its rows by the arrows), replays, Watch, Export…, Forget…, Close;
// Enter on the replays watches the chosen one; Escape closes.
#include "records/csvexport.h"
#include "records/queries.h"
#include "records/statistics.h"
#include "replay/file.h"
#include "toolkit/controls/controls.h"
#include "toolkit/windows/form.h"

#include <QPixmap>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class QChart;
class QChartView;
class QTableWidget;

namespace puckrush {

namespace records {
class Recorder;
}

class RecordsWindow : public toolkit::Form {
    Q_OBJECT
  public:
    // The recorder whose store the window shows, and the nickname logged in now.
    RecordsWindow(records::Recorder& recorder, std::function<QString()> nickname);
    ~RecordsWindow() override;

    // Where Export… writes (empty: cancelled) and whether Forget… goes ahead;
    // tests answer in place of the dialogs.
    std::function<QString(const QString& suggested)> askExportPath;
    std::function<bool(const QString& nickname)> confirmForget;
    // Run on the export's thread after each match read (tests hold it there).
    records::CsvExport::RowRead exportRowRead;

    toolkit::Label Player;
    toolkit::ComboBox Nickname;
    toolkit::CommandButton Export;
    toolkit::CommandButton Forget;
    toolkit::CommandButton Close;
    toolkit::Label ReplaysLabel;
    toolkit::ComboBox Replays; // the kept replays, the newest first
    toolkit::CommandButton Watch;
    toolkit::Label Notice;
    toolkit::Label Empty; // in the ladder's place while the nickname has no match
    QTableWidget* Ladder;
    std::array<toolkit::Label*, 6> Totals{}; // played, won, lost, stopped, run, Paddle Free
    QChartView* Chart;

    // ---- handlers
    void Nickname_Click();
    void Export_Click();
    void Forget_Click();
    void Watch_Click();
    // A login was accepted: its nickname is shown.
    void followLogin();

    // What the window shows now.
    QString shownNickname() const { return Nickname.text(); }
    const records::Summary& shown() const { return shown_; }
    const std::vector<records::KeptReplay>& shownReplays() const { return replays_; }
    // An export is being written.
    bool exporting() const { return export_ != nullptr; }

  signals:
    // The player asked to watch a kept match again.
    void watchRequested(const puckrush::replay::ReplayFile& replay);

  protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void onUnload() override;

  private:
    void sizeChanged();
    void layOut();
    void followSize();
    void buildLadder();
    void buildChart();
    void fillNicknames();
    void showNickname();
    void showTotals(const records::Totals& totals);
    void showLadder(const records::Ladder& ladder);
    void showChart();
    void showReplays();
    void tell(const QString& text);
    void tellRecording();
    void exportEnded();

    records::Recorder& recorder_;
    std::function<QString()> nickname_;
    records::Summary shown_{.totals = {}, .ladder = records::ladder({}), .recent = {}};
    QChart* chart_ = nullptr;
    bool offTold_ = false;
    std::array<QPixmap, characters::castSize> portraits_;
    std::unique_ptr<records::CsvExport> export_;
    std::vector<records::KeptReplay> replays_; // as Replays lists them
    std::set<std::int64_t> damageTold_;        // the replays found damaged
};

} // namespace puckrush
