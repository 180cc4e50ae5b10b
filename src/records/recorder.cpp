// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/recorder.h"

#include "toolkit/units/text.h"

#include <QCoreApplication>

#include <algorithm>

namespace puckrush::records {
namespace {

QString stamp(const QDateTime& at) {
    return at.toUTC().toString(Qt::ISODate);
}

// The time from `from` to `to`; none when the clock went back.
qint64 lasted(const QDateTime& from, const QDateTime& to) {
    return std::max<qint64>(0, from.msecsTo(to));
}

using toolkit::qstr;

// The match as it stands, ended by Stop, the about box, Exit or the process's end.
match::Result asStopped(match::Result result) {
    result.outcome = Outcome::Stopped;
    return result;
}

} // namespace

// A match still waiting is written; no window hears of it any more.
Recorder::~Recorder() {
    blockSignals(true);
    flush();
}

void Recorder::follow(const match::PlayModel& play) {
    connect(&play, &match::PlayModel::matchStarted, this, &Recorder::matchStarted);
    connect(&play, &match::PlayModel::matchEnded, this, &Recorder::matchEnded);
    connect(&play, &match::PlayModel::matchInterrupted, this, &Recorder::matchInterrupted);
    connect(&play, &match::PlayModel::pausedChanged, this,
            [this](bool paused) { paused ? matchPaused() : matchResumed(); });
}

void Recorder::open(const QString& path) {
    store_.reset(); // one connection at a time
    store_ = std::make_unique<RecordBook>(path);
    store_->setReplayBudget(replayBudget_);
    connect(store_.get(), &RecordBook::landed, this, &Recorder::recorded);
}

void Recorder::setReplayBudget(int matches) {
    replayBudget_ = matches;
    if (store_)
        store_->setReplayBudget(matches);
}

void Recorder::matchStarted(const match::Setup& setup) {
    if (playing_) // never left without an ending; keep it as stopped, 0-0
        finish({.outcome = Outcome::Stopped,
                .score = {},
                .opponent = playingOpponent_,
                .games = playing_->games,
                .paddleFree = playing_->paddleFree});
    playingOpponent_ = setup.opponent;
    startedAt_ = clock_();
    pausedAt_.reset();
    pausedMs_ = 0;
    playing_ = Match{.nickname = setup.nickname,
                     .pick = setup.pick ? qstr(characters::member(*setup.pick).entry) : QString(),
                     .opponent = qstr(characters::member(setup.opponent).caption),
                     .skill = setup.skill,
                     .paddleFree = setup.paddleFree,
                     .games = setup.games};
}

void Recorder::matchEnded(const match::Result& result) {
    finish(result);
    // The tick that ended the match is still running: write once it is done.
    QMetaObject::invokeMethod(this, &Recorder::flush, Qt::QueuedConnection);
}

void Recorder::matchInterrupted(const match::Result& result) {
    finish(asStopped(result));
    flush();
}

void Recorder::matchPaused() {
    if (playing_ && !pausedAt_)
        pausedAt_ = clock_();
}

void Recorder::matchResumed() {
    if (pausedAt_)
        pausedMs_ += lasted(*std::exchange(pausedAt_, std::nullopt), clock_());
}

// The setup noted at Start, completed by how the match ended. A match that
// ends while paused counts its pause up to the end.
void Recorder::finish(const match::Result& result) {
    if (!playing_)
        return;
    Match match = *std::exchange(playing_, std::nullopt);
    const QDateTime ended = clock_();
    const qint64 paused = pausedMs_ + (pausedAt_ ? lasted(*pausedAt_, ended) : 0);
    pausedAt_.reset();
    match.started = stamp(std::min(startedAt_.addMSecs(paused), ended));
    match.ended = stamp(ended);
    match.opponent = qstr(characters::member(result.opponent).caption);
    match.games = result.games;
    match.paddleFree = result.paddleFree;
    match.player = result.score.player;
    match.computer = result.score.computer;
    match.result = result.outcome;
    match.replay = result.replay;
    waiting_.push_back(std::move(match));
}

void Recorder::flush() {
    if (waiting_.empty())
        return;
    const std::vector<Match> matches = std::exchange(waiting_, {});
    if (!store_)
        return;
    for (const Match& m : matches)
        store_->add(m);
}

void Recorder::keepAtAbruptEnd(const match::Result& result) {
    finish(asStopped(result));
    if (store_)
        store_->keepNow(std::exchange(waiting_, {}));
}

QString Recorder::takeNotice() {
    if (!store_ || store_->keptAside().isEmpty() || noticeShown_)
        return {};
    noticeShown_ = true;
    // Told in the Records window, in its words.
    return QCoreApplication::translate(
               "puckrush::RecordsWindow",
               "The records file was damaged. It is kept as %1, and a new one was started.")
        .arg(store_->keptAside());
}

} // namespace puckrush::records
