// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/recordswindow.h"

#include "records/csv.h"
#include "records/recorder.h"
#include "size/size.h"
#include "toolkit/controls/accessible.h"
#include "toolkit/units/fonts.h"
#include "toolkit/units/text.h"
#include "toolkit/units/twips.h"
#include "toolkit/windows/filedialog.h"
#include "toolkit/windows/modalloops.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QStackedBarSeries>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>

namespace puckrush {
namespace {

using characters::member;
using records::Outcome;

// The game's colours, 0x00BBGGRR.
constexpr std::uint32_t windowBack = 0x0080FFFF; // the main window's yellow
// Each colour is written as in the line above, red in the lowest byte, and toolkit::fromBgr turns
// it into a QColor wherever the window paints it.
constexpr std::uint32_t boxBack = 0x0080C0FF;    // the score box's orange
constexpr std::uint32_t beatenBack = 0x00C0FFC0; // the read-outs' pale green
constexpr std::uint32_t headingText = 0x00000080;
constexpr std::uint32_t noticeText = 0x000000C0;
constexpr std::uint32_t wonColour = 0x0000A000;
constexpr std::uint32_t lostColour = 0x000000E0;
constexpr std::uint32_t stoppedColour = 0x00808080;
constexpr std::uint32_t freeColour = 0x00C000C0;

// The most recent matches the chart shows; also passed to summaryOf as the number of recent bars,
// and the chart's title counts it.
constexpr std::size_t chartMatches = 40;
constexpr double portraitTwips = 270; // 18 pixels at the design size
// The ladder's row height, in twips, turned into pixels in followSize so rows grow with the game's
// size.
constexpr double rowTwips = 330;
// The ladder, or the word in its place, below the kept replays: their
// heading, then the list as wide as the column leaves beside Watch.
constexpr double replaysTop = 900;
// The ladder's top edge, under the replays row: that row starts at replaysTop and its list ends at
// 900 + 270 + 360 = 1530.
constexpr double ladderTop = 1680;
// The ladder ends at 10260 twips: 10260 - 1680 = 8580 twips tall, leaving 120 twips below it in
// the 10380-twip-high client area set in layOut.
constexpr double ladderHeight = 10260 - ladderTop;

const QString comic = QStringLiteral("Comic Sans MS");
const QString arial = QStringLiteral("Arial");

using toolkit::qstr;

// The order of the ladder's columns. It indexes `columns` and the items built in showLadder, so
// all three must stay in step; ColumnCount stays last, as the count.
enum Column { Opponent, Skill, Played, Won, Lost, Best, Free, Beaten, ColumnCount };
// A text with the comment that tells the translators where it goes (a
// heading of a narrow column, where the totals and the chart say "Won" and
// "Lost" at length).
struct Commented {
    const char* text;
    const char* comment;
};
struct ColumnSpec {
    Commented heading;
    double width; // twips
    const char* tooltip;
};
// One entry per Column, in the same order. The star column's heading text is empty, so buildLadder
// gives it an empty header instead of looking up a translation; Won and Lost have no tooltip.
constexpr std::array<ColumnSpec, ColumnCount> columns{{
    {QT_TRANSLATE_NOOP3("puckrush::RecordsWindow", "Opponent", "a ladder column"), 2250,
     QT_TRANSLATE_NOOP("puckrush::RecordsWindow",
                       "The opponents, from the weakest skill preset up")},
    {QT_TRANSLATE_NOOP3("puckrush::RecordsWindow", "Skill", "a ladder column"), 570,
     QT_TRANSLATE_NOOP("puckrush::RecordsWindow", "The opponent's skill preset")},
    {QT_TRANSLATE_NOOP3("puckrush::RecordsWindow", "Played", "a ladder column"), 690,
     QT_TRANSLATE_NOOP("puckrush::RecordsWindow", "Matches played without Paddle Free")},
    {QT_TRANSLATE_NOOP3("puckrush::RecordsWindow", "Won", "a ladder column"), 570, nullptr},
    {QT_TRANSLATE_NOOP3("puckrush::RecordsWindow", "Lost", "a ladder column"), 570, nullptr},
    {QT_TRANSLATE_NOOP3("puckrush::RecordsWindow", "Best", "a ladder column"), 660,
     QT_TRANSLATE_NOOP("puckrush::RecordsWindow", "The best score of a finished match")},
    {QT_TRANSLATE_NOOP3("puckrush::RecordsWindow", "Free", "a ladder column"), 690,
     QT_TRANSLATE_NOOP("puckrush::RecordsWindow",
                       "Matches with Paddle Free on: played / won. They never count as beaten.")},
    {{"", nullptr}, 390, QT_TRANSLATE_NOOP("puckrush::RecordsWindow", "Beaten at least once")},
}};

// The totals' names, top to bottom. showTotals fills the values in the same order, so a new total
// needs an entry both here and in its array.
constexpr std::array<const char*, 6> totalNames{
    QT_TRANSLATE_NOOP("puckrush::RecordsWindow", "Played"),
    QT_TRANSLATE_NOOP("puckrush::RecordsWindow", "Won"),
    QT_TRANSLATE_NOOP("puckrush::RecordsWindow", "Lost"),
    QT_TRANSLATE_NOOP("puckrush::RecordsWindow", "Stopped"),
    QT_TRANSLATE_NOOP("puckrush::RecordsWindow", "Longest winning run"),
    QT_TRANSLATE_NOOP("puckrush::RecordsWindow", "With Paddle Free")};

// Draws a cast member's SVG into a transparent square whose side is portraitTwips in pixels at the
// current size. KeepAspectRatio keeps a picture that is not square from stretching; the unused
// part stays transparent.
QPixmap portrait(std::string_view resource) {
    const int side = toolkit::toPixels(portraitTwips);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(qstr(resource));
    QPainter painter(&pixmap);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter);
    return pixmap;
}

// A read-only ladder cell: enabled and selectable so the row can be chosen, but without
// ItemIsEditable. Any horizontal alignment also gets vertical centring.
QTableWidgetItem* cell(const QString& text, Qt::Alignment align = Qt::AlignCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// The window's language's locale, for its numbers and dates. Untranslated,
// and in English, the C locale's.
QLocale windowLocale() {
    // QT_TRANSLATE_NOOP3 only marks the text and its comment for the translators and yields them
    // as a pair; the lookup happens below through tr, so a translation of "C" names the locale to
    // build.
    static constexpr Commented locale =
        QT_TRANSLATE_NOOP3("puckrush::RecordsWindow", "C",
                           "the locale whose digit grouping the numbers take, as de_DE");
    return QLocale(RecordsWindow::tr(locale.text, locale.comment));
}

// A number as the window's language writes it (1.234 in German; 1234 in English).
QString number(int n) {
    return windowLocale().toString(n);
}

// Zero shows as a dash, so the empty ladder cells of opponents never played stand out from counts.
QString count(int n) {
    return n == 0 ? QStringLiteral("–") : number(n);
}

// A kept match in one short line: when it ended (in local time, the year
// only when it is not this one), the opponent and the score, and what sets
// it apart (stopped, Paddle Free).
QString replayEntry(const records::KeptReplay& kept) {
    static constexpr Commented thisYear = QT_TRANSLATE_NOOP3(
        "puckrush::RecordsWindow", "d MMM HH:mm",
        "when a kept match ended, this year: a QDateTime format (d day, MMM month, HH:mm time)");
    static constexpr Commented otherYear = QT_TRANSLATE_NOOP3(
        "puckrush::RecordsWindow", "d MMM yyyy",
        "when a kept match ended, another year: a QDateTime format (d day, MMM month, yyyy year)");
    // The stored end is an ISO timestamp; it is shown in the player's local time. If it cannot be
    // parsed, the result is invalid and a dash stands in for the date.
    const QDateTime ended = QDateTime::fromString(kept.ended, Qt::ISODate).toLocalTime();
    // An invalid date's year never matches this year, so otherYear is picked then; it goes unused
    // because the dash is shown instead.
    const Commented& format =
        ended.date().year() == QDate::currentDate().year() ? thisYear : otherYear;
    // The parts are the date, the opponent's caption and the score as player–computer. For
    // example, "3 Mar 14:05 · <opponent> · 7–5 · stopped".
    QStringList parts{ended.isValid() ? windowLocale().toString(
                                            ended, RecordsWindow::tr(format.text, format.comment))
                                      : QStringLiteral("–"),
                      kept.opponent, QStringLiteral("%1–%2").arg(kept.player).arg(kept.computer)};
    if (kept.result == Outcome::Stopped)
        parts << RecordsWindow::tr("stopped", "a match in the list of kept replays");
    if (kept.paddleFree)
        parts << RecordsWindow::tr("Paddle Free");
    return parts.join(QStringLiteral(" · "));
}

// The replay file of a kept match, its header from the match's row.
replay::ReplayFile replayFile(const records::KeptReplay& kept, const QString& nickname,
                              replay::Recording recording) {
    const QDateTime ended = QDateTime::fromString(kept.ended, Qt::ISODate);
    // The header's date is the stored end written back in UTC with a trailing Z. It is left empty
    // when the stored end cannot be parsed, so no invalid date reaches the file.
    replay::Header header{
        .engine = recording.engine,
        .nickname = nickname.toStdString(),
        .opponent = kept.opponent.toStdString(),
        .date =
            ended.isValid()
                ? ended.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")).toStdString()
                : std::string()};
    return {.header = std::move(header), .recording = std::move(recording)};
}

} // namespace

// Every control is a child of client(), set up in layOut. Close unloads the form, and the Replays
// filter lets Enter watch the chosen match. Each recorded() from the recorder rebuilds the
// nickname list, since a new nickname may have played. It also redraws the shown one and retells
// the recording state, since the file may only have opened after the window.
RecordsWindow::RecordsWindow(records::Recorder& recorder, std::function<QString()> nickname)
    : Player(tr("Player"), client()), Nickname(toolkit::ComboStyle::DropDownList, client()),
      Export(tr("Export…"), client()), Forget(tr("Forget…"), client()),
      Close(tr("Close"), client()), ReplaysLabel(tr("Replays"), client()),
      Replays(toolkit::ComboStyle::DropDownList, client()), Watch(tr("Watch"), client()),
      Notice(client()), Empty(tr("No matches yet"), client()), recorder_(recorder),
      nickname_(std::move(nickname)) {
    setObjectName(QStringLiteral("RecordsWindow"));
    layOut();
    connect(&Nickname, &toolkit::ComboBox::click, this, &RecordsWindow::Nickname_Click);
    connect(&Export, &toolkit::CommandButton::click, this, &RecordsWindow::Export_Click);
    connect(&Forget, &toolkit::CommandButton::click, this, &RecordsWindow::Forget_Click);
    connect(&Close, &toolkit::CommandButton::click, this, &toolkit::Form::unload);
    connect(&Watch, &toolkit::CommandButton::click, this, &RecordsWindow::Watch_Click);
    Replays.installEventFilter(this); // Enter watches
    setEscapeButton(&Close);
    connect(&recorder_, &records::Recorder::recorded, this, [this] {
        fillNicknames();
        showNickname();
        tellRecording();
    });

    // The two dialogs are kept as members. These defaults ask for a CSV path, where an empty
    // answer means cancelled, and ask Yes or No before forgetting.
    askExportPath = [this](const QString& suggested) {
        return toolkit::askSaveFileName(*this, tr("Export records"), suggested,
                                        tr("CSV files (*.csv)"));
    };
    confirmForget = [this](const QString& nickname) {
        QMessageBox ask(
            QMessageBox::Question, tr("Forget"),
            tr("Delete every recorded match of %1? This cannot be undone.").arg(nickname),
            QMessageBox::Yes | QMessageBox::No, this);
        ask.setTextFormat(Qt::PlainText); // a nickname is never markup
        // No is the default button, so Enter alone never deletes a nickname's matches.
        ask.setDefaultButton(QMessageBox::No);
        return toolkit::execModal(ask) == QMessageBox::Yes;
    };
}

RecordsWindow::~RecordsWindow() = default;

void RecordsWindow::layOut() {
    setWindowTitle(tr("Records"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
    setWindowStyle({.controlBox = true, .showInTaskbar = false});
    setBackColor(windowBack);
    setFont(toolkit::vbFont(QStringLiteral("MS Sans Serif"), 8.25));
    setClientSizeTwips(12600, 10380);
    // Measured in twips, like every other place and size here; the toolkit turns them into pixels
    // at the game's size.
    setOuterPositionTwips(9960, 1305); // beside the main window
    // On a small screen the window shrinks and its content scrolls; beside the
    // main window it may be cut to the nickname, the buttons and the top of
    // the ladder, which lie in its left column.
    setShrinkable();
    // 7440 twips is the left edge of the totals column, so the least width still shows the whole
    // left column: nickname, buttons, replays and ladder.
    setLeastClientSizeTwips(7440, 4500);

    toolkit::placeTwips(Player, 120, 150, 720, 330);
    toolkit::setFont(Player, comic, 12, true);
    toolkit::setForeColor(Player, headingText);
    toolkit::placeTwips(Nickname, 900, 120, 2400, 360);
    toolkit::setFont(Nickname, comic, 10);
    toolkit::setBackColor(Nickname, boxBack);
    Nickname.setSorted(true);
    Nickname.setToolTip(tr("Every nickname that has played"));

    toolkit::placeTwips(Export, 3420, 120, 1320, 375);
    toolkit::placeTwips(Forget, 4800, 120, 1320, 375);
    toolkit::placeTwips(Close, 6180, 120, 1140, 375);
    for (auto* button : {&Export, &Forget, &Close})
        toolkit::setFont(*button, comic, 10);
    Export.setBackColor(0x00FFC0C0);
    Forget.setBackColor(0x00C0C0FF);
    Export.setToolTip(tr("Write this nickname's matches to a CSV file"));
    Forget.setToolTip(tr("Delete this nickname's matches"));
    Close.setToolTip(tr("Close the Records window"));
    // Gives the nickname list its accessible name from the Player label beside it; the same is
    // done for Replays with its heading.
    toolkit::nameAfter(Nickname, Player);

    toolkit::placeTwips(ReplaysLabel, 120, replaysTop, 5940, 270);
    toolkit::setFont(ReplaysLabel, arial, 8.25, true);
    toolkit::setForeColor(ReplaysLabel, headingText);
    toolkit::placeTwips(Replays, 120, replaysTop + 270, 5940, 360);
    toolkit::setFont(Replays, arial, 8.25);
    toolkit::setBackColor(Replays, boxBack);
    Replays.setToolTip(tr("The matches whose replays are kept, the newest first"));
    toolkit::nameAfter(Replays, ReplaysLabel);
    // Watch is set 8 twips above the list's top, so the 375-twip button centres on the 360-twip
    // list.
    toolkit::placeTwips(Watch, 6180, replaysTop + 262, 1140, 375);
    toolkit::setFont(Watch, comic, 10);
    Watch.setBackColor(beatenBack);
    Watch.setToolTip(tr("Watch the chosen match again"));

    // The notice line sits between the buttons (ending at 495) and the replays heading at 900. It
    // stays hidden until tell() first shows it.
    toolkit::placeTwips(Notice, 120, 540, 12360, 300);
    toolkit::setFont(Notice, arial, 8.25, true);
    toolkit::setForeColor(Notice, noticeText);
    Notice.setTextFormat(Qt::PlainText); // it may name a nickname or a file
    Notice.hide();

    buildLadder();
    // Empty takes the ladder's exact place; showNickname shows one or the other depending on
    // whether any match was played.
    toolkit::placeTwips(Empty, 120, ladderTop, 7200, ladderHeight);
    Empty.setAlignment(Qt::AlignCenter);
    toolkit::setFont(Empty, comic, 14, true);
    toolkit::setForeColor(Empty, headingText);
    toolkit::setBackColor(Empty, boxBack);
    Empty.hide();

    for (std::size_t i = 0; i < Totals.size(); ++i) {
        // One row every 330 twips from 900: the sixth total ends at 2550 + 315 = 2865, just above
        // the chart at 3000.
        const double top = 900 + 330 * static_cast<double>(i);
        auto* name = new toolkit::Label(tr(totalNames[i]), client());
        toolkit::placeTwips(*name, 7440, top, 3300, 315);
        toolkit::setFont(*name, comic, 10);
        auto* value = new toolkit::Label(client());
        toolkit::placeTwips(*value, 10800, top, 1680, 315);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        toolkit::setFont(*value, comic, 10, true);
        toolkit::setForeColor(*value, headingText);
        // Only the value labels are kept, for showTotals; the name labels are owned by client()
        // and never touched again.
        Totals[i] = value;
    }
    buildChart();

    // The chart only shows; the keyboard goes from the nickname down the
    // ladder, then to the replays and the buttons.
    setTabOrder(&Nickname, Ladder);
    // The chart has NoFocus, so it is left out of this chain.
    setTabOrder(Ladder, &Replays);
    setTabOrder(&Replays, &Watch);
    setTabOrder(&Watch, &Export);
    setTabOrder(&Export, &Forget);
    setTabOrder(&Forget, &Close);
}

void RecordsWindow::buildLadder() {
    // One row for each cast member; showLadder later fills the rows in the order the ladder gives
    // them.
    Ladder = new QTableWidget(static_cast<int>(characters::castSize), ColumnCount, client());
    Ladder->setObjectName(QStringLiteral("Ladder"));
    toolkit::placeTwips(*Ladder, 120, ladderTop, 7200, ladderHeight);
    toolkit::setBackColor(*Ladder, boxBack);
    Ladder->setFont(toolkit::vbFont(arial, 8.25));
    Ladder->horizontalHeader()->setFont(toolkit::vbFont(comic, 8.25, true));
    Ladder->verticalHeader()->hide();
    // One opponent at a time under the arrows; Tab leaves the ladder.
    Ladder->setSelectionMode(QAbstractItemView::SingleSelection);
    Ladder->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ladder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Ladder->setTabKeyNavigation(false);
    Ladder->setFocusPolicy(Qt::StrongFocus);
    Ladder->setAccessibleName(tr("Opponents"));
    Ladder->setAccessibleDescription(
        tr("Each opponent from the weakest skill preset up, with the matches against it"));
    Ladder->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Ladder->setShowGrid(false);
    for (int c = 0; c < ColumnCount; ++c) {
        auto* heading = new QTableWidgetItem(
            *columns[c].heading.text ? tr(columns[c].heading.text, columns[c].heading.comment)
                                     : QString());
        if (columns[c].tooltip)
            heading->setToolTip(tr(columns[c].tooltip));
        if (c == Beaten) // a star over the column; a screen reader says what it means
            heading->setData(Qt::AccessibleTextRole, tr("Beaten"));
        Ladder->setHorizontalHeaderItem(c, heading);
    }
    // Only the opponent column stretches to take up the width the fixed columns leave, which is
    // why the horizontal scroll bar can stay off.
    Ladder->horizontalHeader()->setSectionResizeMode(Opponent, QHeaderView::Stretch);
    Ladder->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void RecordsWindow::buildChart() {
    // The chart has no parent yet; the QChartView built below takes it.
    chart_ = new QChart;
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->setBackgroundBrush(toolkit::fromBgr(boxBack));
    // %n takes chartMatches, so translations can choose the plural form.
    chart_->setTitle(
        tr("Goal difference, last %n matches", nullptr, static_cast<int>(chartMatches)));
    chart_->setToolTip(tr("One bar a match, the oldest at the left"));
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setMargins({4, 4, 4, 4});
    Chart = new QChartView(chart_, client());
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->setRenderHint(QPainter::Antialiasing);
    Chart->setFocusPolicy(Qt::NoFocus);
    Chart->setAccessibleName(chart_->title());
    Chart->setAccessibleDescription(chart_->toolTip());
    toolkit::placeTwips(*Chart, 7440, 3000, 5040, 7260);
    toolkit::setBackColor(*Chart, windowBack);
}

// ---- the window's life

// What the toolkit does not lay out at the size of the game: the ladder's
// measures and portraits, and the chart's fonts.
void RecordsWindow::followSize() {
    // Row height, icon size, column widths and portraits are all in pixels, so they are worked out
    // again here whenever the size changes.
    Ladder->verticalHeader()->setDefaultSectionSize(toolkit::toPixels(rowTwips));
    const int side = toolkit::toPixels(portraitTwips);
    Ladder->setIconSize({side, side});
    for (int c = 0; c < ColumnCount; ++c)
        Ladder->setColumnWidth(c, toolkit::toPixels(columns[c].width));
    for (const characters::CastMember& m : characters::cast)
        portraits_[static_cast<std::size_t>(m.who)] = portrait(m.picture);
    chart_->setTitleFont(toolkit::vbFont(comic, 10, true));
    chart_->legend()->setFont(toolkit::vbFont(arial, 8.25));
}

void RecordsWindow::onLoad() {
    followSize();
    // qobject_cast yields null when there is no size notifier, and then the window simply keeps
    // the size it loaded at.
    if (auto* sizes = qobject_cast<size::Notifier*>(size::notifier()))
        connect(sizes, &size::Notifier::changed, this, &RecordsWindow::sizeChanged);
    fillNicknames();
    // The logged-in player first; any other recorded nickname can be chosen.
    const QString loggedIn = nickname_();
    {
        const QSignalBlocker quiet(Nickname); // shown once, below
        // The logged-in nickname is shown even if it has no matches yet. Otherwise the first entry
        // of the sorted list is shown, or nothing when the list is empty.
        Nickname.setText(!loggedIn.isEmpty()
                             ? loggedIn
                             : (Nickname.count() > 0 ? Nickname.itemText(0) : QString()));
    }
    showNickname();
    tellRecording();
}

// A damaged file kept aside, or recording off: told once, when it is known
// (the file opens after the window when another program holds it).
void RecordsWindow::tellRecording() {
    const records::RecordBook* store = recorder_.store();
    // takeNotice answers only once per recorder, so the damaged-file notice comes first and wins.
    // The recording-off line is told at most once per window through offTold_.
    if (const QString notice = recorder_.takeNotice(); !notice.isEmpty())
        tell(notice);
    else if ((!store || !store->recording()) && !std::exchange(offTold_, true))
        tell(tr("Recording is off for this run: the records file cannot be written."));
}

void RecordsWindow::sizeChanged() {
    followSize();
    showNickname();
}

void RecordsWindow::fillNicknames() {
    // The shown nickname is read before the list is cleared, so it can be chosen again afterwards.
    const QString shown = Nickname.text();
    QStringList names = recorder_.store() ? recorder_.store()->nicknames() : QStringList();
    // The logged-in nickname and the shown one stay in the list even if the book has no matches
    // for them, for example right after Forget.
    for (const QString& keep : {nickname_(), shown})
        if (!keep.isEmpty() && !names.contains(keep))
            names << keep;
    // Clearing and refilling would otherwise emit click for each change and redraw the nickname
    // several times.
    const QSignalBlocker quiet(Nickname);
    Nickname.clear();
    Nickname.addEntries(names);
    // findText gives -1 when the shown nickname was empty, leaving nothing chosen.
    Nickname.setCurrentIndex(Nickname.findText(shown));
}

void RecordsWindow::Nickname_Click() {
    showNickname();
}

void RecordsWindow::followLogin() {
    const QString loggedIn = nickname_();
    // Nothing changes when nobody is logged in or the login is already the one shown, so a choice
    // made by hand is only replaced by a new login.
    if (loggedIn.isEmpty() || loggedIn == Nickname.text())
        return;
    fillNicknames();
    {
        const QSignalBlocker quiet(Nickname); // shown once, below
        Nickname.setText(loggedIn);
    }
    showNickname();
}

void RecordsWindow::showNickname() {
    records::RecordBook* store = recorder_.store();
    // Without a book, an empty summary stands in: ladder({}) is the ladder built from no matches,
    // so every count is zero and Empty is shown.
    shown_ = store ? store->summaryOf(Nickname.text(), chartMatches)
                   : records::Summary{.totals = {}, .ladder = records::ladder({}), .recent = {}};
    showTotals(shown_.totals);
    showLadder(shown_.ladder);
    showChart();
    const bool any = shown_.totals.played > 0;
    Ladder->setVisible(any);
    Empty.setVisible(!any);
    // Export stays off while an export is in flight; exportEnded turns it back on.
    Export.setEnabled(any && !export_);
    // Forget also needs a book that can still write.
    Forget.setEnabled(any && store && store->recording());
    showReplays();
}

// The list keeps the match chosen while it is still kept; else the newest is chosen.
void RecordsWindow::showReplays() {
    const records::RecordBook* store = recorder_.store();
    const int chosen = Replays.currentIndex();
    // The chosen match is remembered by id, not by position, because the list is read again below
    // and its order can shift.
    const std::optional<std::int64_t> keep =
        chosen >= 0 && chosen < static_cast<int>(replays_.size())
            ? std::optional(replays_[static_cast<std::size_t>(chosen)].id)
            : std::nullopt;
    replays_ = store ? store->keptReplaysOf(Nickname.text(), records::replayListCount)
                     : std::vector<records::KeptReplay>{};
    QStringList entries;
    // Trace: before, [A id 7, B id 5] with B chosen, so keep is 5. After, [C id 9, A id 7, B id
    // 5]: the loop chooses index 2, still B. Had B been pruned, choose stays 0, the newest.
    int choose = replays_.empty() ? -1 : 0;
    for (const records::KeptReplay& kept : replays_) {
        if (keep == kept.id)
            choose = static_cast<int>(entries.size());
        entries << replayEntry(kept);
    }
    const QSignalBlocker quiet(Replays);
    Replays.clear();
    Replays.addEntries(entries);
    Replays.setCurrentIndex(choose);
    const bool any = !replays_.empty();
    Replays.setEnabled(any);
    Watch.setEnabled(any);
}

void RecordsWindow::showTotals(const records::Totals& t) {
    // Same order as totalNames; every value is written with the window's digit grouping, zero
    // included.
    const std::array<int, 6> values{t.played,        t.won, t.lost, t.stopped, t.longestWinningRun,
                                    t.withPaddleFree};
    for (std::size_t i = 0; i < values.size(); ++i)
        Totals[i]->setText(number(values[i]));
}

void RecordsWindow::showLadder(const records::Ladder& ladder) {
    const QBrush beaten(toolkit::fromBgr(beatenBack));
    const QFont starFont = toolkit::vbFont(comic, 11, true);
    for (int row = 0; row < static_cast<int>(ladder.size()); ++row) {
        const records::Rung& r = ladder[static_cast<std::size_t>(row)];
        const characters::CastMember& m = member(r.opponent);
        auto* name = cell(qstr(m.caption), Qt::AlignLeft);
        name->setIcon(QIcon(portraits_[static_cast<std::size_t>(r.opponent)]));
        const std::array<QTableWidgetItem*, ColumnCount> items{
            name,
            cell(QString::number(m.skill)),
            cell(count(r.played)),
            cell(count(r.won)),
            cell(count(r.lost)),
            cell(r.best ? QStringLiteral("%1–%2").arg(r.best->player).arg(r.best->computer)
                        : QStringLiteral("–")),
            cell(r.freePlayed == 0
                     ? QStringLiteral("–")
                     : QStringLiteral("%1 / %2").arg(number(r.freePlayed), number(r.freeWon))),
            cell(r.beaten() ? QStringLiteral("★") : QString()),
        };
        // The star cell's font and colour are set in every row, but only a beaten row gets the
        // star text, its tooltip and its accessible text.
        items[Beaten]->setFont(starFont);
        items[Beaten]->setForeground(toolkit::fromBgr(0x000080FF));
        if (r.beaten()) {
            items[Beaten]->setToolTip(tr("Beaten"));
            items[Beaten]->setData(Qt::AccessibleTextRole, tr("Beaten"));
        }
        for (int c = 0; c < ColumnCount; ++c) {
            if (r.beaten())
                items[static_cast<std::size_t>(c)]->setBackground(beaten);
            // setItem hands the item to the table and drops whatever item held that cell before,
            // so each redraw replaces a row whole.
            Ladder->setItem(row, c, items[static_cast<std::size_t>(c)]);
        }
    }
}

void RecordsWindow::showChart() {
    // Series and axes are rebuilt on every redraw; removeAllSeries also deletes the old series and
    // its sets.
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis); // which hands the axis back to us
        delete axis;
    }

    const std::vector<records::Bar>& bars = shown_.recent;
    struct SetSpec {
        const char* label;
        std::uint32_t colour;
    };
    // The first three entries follow the order of Outcome's values, because a bar's result picks
    // its set by that value; Paddle Free is the fourth.
    constexpr std::array<SetSpec, 4> specs{{{QT_TR_NOOP("Won"), wonColour},
                                            {QT_TR_NOOP("Lost"), lostColour},
                                            {QT_TR_NOOP("Stopped"), stoppedColour},
                                            {QT_TR_NOOP("Paddle Free"), freeColour}}};
    auto* series = new QStackedBarSeries;
    std::array<QBarSet*, 4> sets{};
    for (std::size_t i = 0; i < sets.size(); ++i) {
        sets[i] = new QBarSet(tr(specs[i].label));
        sets[i]->setColor(toolkit::fromBgr(specs[i].colour));
        sets[i]->setBorderColor(toolkit::fromBgr(specs[i].colour));
        series->append(sets[i]);
    }
    QStringList categories;
    int widest = 1;
    for (const records::Bar& bar : bars) {
        // A Paddle Free match always goes to the fourth set, whatever its result.
        const std::size_t which =
            bar.paddleFree ? 3 : static_cast<std::size_t>(bar.result); // Won, Lost, Stopped
        for (std::size_t i = 0; i < sets.size(); ++i)
            sets[i]->append(i == which ? bar.goalDifference : 0);
        // Categories are just 1, 2, 3 … and their labels are hidden; they only give each bar a
        // slot.
        categories << QString::number(categories.size() + 1);
        widest = std::max(widest, std::abs(bar.goalDifference));
    }
    series->setBarWidth(0.8);
    chart_->addSeries(series);

    auto* x = new QBarCategoryAxis;
    x->append(categories);
    x->setLabelsVisible(false);
    x->setGridLineVisible(false);
    x->setTitleVisible(false);
    // Whole goals on the scale, at most five steps each way from 0.
    const int step = (widest + 4) / 5;
    const int reach = step * ((widest + step - 1) / step);
    auto* y = new QValueAxis;
    y->setRange(-reach, reach);
    y->setTickType(QValueAxis::TicksDynamic);
    // Anchoring the ticks at 0 puts one tick on the zero line, with every step of `step` goals
    // from there.
    y->setTickAnchor(0);
    y->setTickInterval(step);
    y->setLabelFormat(QStringLiteral("%+d"));
    y->setLabelsFont(toolkit::vbFont(arial, 8.25));
    chart_->addAxis(x, Qt::AlignBottom);
    chart_->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

void RecordsWindow::tell(const QString& text) {
    Notice.setText(text);
    Notice.show();
}

// ---- Export and Forget

void RecordsWindow::Export_Click() {
    records::RecordBook* store = recorder_.store();
    // Export does nothing without a book, with no matches, or while another export is running.
    if (!store || shown_.totals.played == 0 || export_)
        return;
    // The book names the file the export reads; when it has none, Export quietly does nothing.
    const std::optional<QString> file = store->readableFile();
    if (!file)
        return;
    const QString nickname = shownNickname();
    const QString path = askExportPath(
        QDir(toolkit::startFolder())
            .filePath(tr("%1 records.csv", "the file name Export suggests").arg(nickname)));
    if (path.isEmpty())
        return;
    // The export runs on its own; ended comes back once it is done, and until then Export stays
    // disabled.
    export_ = std::make_unique<records::CsvExport>(*file, nickname, path, exportRowRead);
    connect(export_.get(), &records::CsvExport::ended, this, &RecordsWindow::exportEnded);
    Export.setEnabled(false);
    tell(tr("Writing %1's matches to %2…").arg(nickname, QDir::toNativeSeparators(path)));
}

void RecordsWindow::exportEnded() {
    // Deleted once its signal has returned; its thread has ended.
    records::CsvExport* done = export_.release();
    done->deleteLater();
    const QString path = QDir::toNativeSeparators(done->target());
    if (const auto written = done->written())
        tell(tr("%n match(es) written to %1.", nullptr, static_cast<int>(*written)).arg(path));
    else
        tell(tr("Could not write %1: %2.", "the file and why").arg(path, done->why()));
    Export.setEnabled(shown_.totals.played > 0);
}

// ---- Watch

void RecordsWindow::Watch_Click() {
    records::RecordBook* store = recorder_.store();
    const int chosen = Replays.currentIndex();
    if (!store || chosen < 0 || chosen >= static_cast<int>(replays_.size()))
        return;
    // A copy, because showReplays may replace replays_ before this method returns.
    const records::KeptReplay kept = replays_[static_cast<std::size_t>(chosen)];
    records::Store::Replay read = store->replayOf(kept.id);
    switch (read.status) {
    case records::Store::Replay::Status::Read:
        emit watchRequested(replayFile(kept, shownNickname(), std::move(read.recording)));
        return;
    case records::Store::Replay::Status::Damaged:
        // The damaged notice is told once per kept replay id for the life of the window; pressing
        // Watch again is quiet.
        if (damageTold_.insert(kept.id).second)
            tell(tr("This match's replay is damaged and cannot be watched."));
        return;
    case records::Store::Replay::Status::None:
        // Pruned or forgotten since the list was read, or the file cannot be
        // read just now: the list shows what is kept.
        showReplays();
        return;
    }
}

bool RecordsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &Replays && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter carries the keypad modifier, so that one bit is masked off; Enter with
        // Shift, Ctrl or Alt still goes to the list.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Watch_Click();
            // Returning true keeps the key from the list and from the form's default button
            // handling.
            return true;
        }
    }
    // Every other event takes the form's usual path.
    return toolkit::Form::eventFilter(watched, event);
}

void RecordsWindow::onUnload() {
    // An export still being written stops, and leaves no file.
    export_.reset();
}

void RecordsWindow::Forget_Click() {
    records::RecordBook* store = recorder_.store();
    const QString nickname = shownNickname();
    // Nothing is deleted unless the shown nickname has matches and the player confirms in the
    // dialog.
    if (!store || shown_.totals.played == 0 || !confirmForget(nickname))
        return;
    if (!store->forget(nickname))
        tell(tr("Could not forget %1's matches.").arg(nickname));
    // The list and the ladder are read again whether or not forgetting worked, so they show what
    // the book still holds; fillNicknames keeps the forgotten nickname listed while it is shown.
    fillNicknames();
    showNickname();
}

} // namespace puckrush
