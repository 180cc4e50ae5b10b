// SPDX-License-Identifier: GPL-3.0-or-later
// The play model's replay phase: a replay shown on the table, the match flow
// put aside until it closes.
#include "match/playmodel.h"

#include <utility>

namespace puckrush::match {

replay::Verdict PlayModel::watch(const replay::ReplayFile& file) {
    replay::Survey survey = replay::survey(file.recording);
    if (survey.verdict != replay::Verdict::Plays)
        return survey.verdict;
    if (watching())
        endWatch();
    // A match in play waits, paused, as it does under a minimised window.
    pause();
    held_ = Held{.phase = phase_,
                 .shown = shown_,
                 .score = score_,
                 .vars = engine_.vars,
                 .shapes = engine_.shapes,
                 .games = games_,
                 .skill = skill_,
                 .paddleFree = paddleFree_,
                 .paused = paused_,
                 .opponent = opponent_};
    watchedFile_ = std::make_shared<const replay::ReplayFile>(file);
    watchedGoals_ = std::move(survey.goals);
    watch_ = std::make_unique<replay::Watch>(
        std::shared_ptr<const replay::Recording>(watchedFile_, &watchedFile_->recording));
    if (const auto who = characters::findCaption(file.header.opponent))
        opponent_ = *who;
    phase_ = Phase::Watching;
    paused_ = false;
    shown_ = Shown{.login = false,
                   .start = false,
                   .stop = false,
                   .opponentNamed = true,
                   .opponentListEnabled = false,
                   .table = false,
                   .lengthList = false,
                   .loginMenu = false,
                   .help = shown_.help, // the about box ends the replay, then as ever
                   .ticking = true,
                   .pausable = false,
                   .watching = true,
                   .flame = std::nullopt};
    showWatched();
    emit watchingChanged(true);
    emit changed();
    return replay::Verdict::Plays;
}

void PlayModel::endWatch() {
    if (!watching())
        return;
    const Held held = *std::exchange(held_, std::nullopt);
    watch_.reset();
    watchedFile_.reset();
    watchedGoals_.clear();
    phase_ = held.phase;
    shown_ = held.shown;
    score_ = held.score;
    engine_.vars = held.vars;
    engine_.shapes = held.shapes;
    games_ = held.games;
    skill_ = held.skill;
    paddleFree_ = held.paddleFree;
    paused_ = held.paused;
    opponent_ = held.opponent;
    emit watchingChanged(false);
    emit changed();
}

void PlayModel::playWatch(bool on) {
    if (!watching())
        return;
    // At the end, Play starts the replay again from its Start.
    if (on && watch_->atEnd()) {
        watch_->seek(0);
        showWatched();
        emit watchMoved();
    }
    shown_.ticking = on;
    emit changed();
}

void PlayModel::stepWatch() {
    if (!watching())
        return;
    shown_.ticking = false;
    if (!watch_->atEnd()) {
        watch_->step();
        soundWatched();
        showWatched();
    }
    emit watchMoved();
    emit changed();
}

void PlayModel::seekWatch(std::int64_t tick) {
    if (!watching())
        return;
    watch_->seek(tick);
    showWatched();
    if (watch_->atEnd())
        shown_.ticking = false;
    emit watchMoved();
    emit changed();
}

void PlayModel::setWatchSpeed(replay::Speed speed) {
    if (speed == watchSpeed_)
        return;
    watchSpeed_ = speed;
    emit changed();
}

// At 2× and 4× a tick of the clock runs several of the replay's, each with
// its cues: a later cue cuts the one before, as in a match.
void PlayModel::tickWatch() {
    watch_->advance(watchSpeed_, [this] { soundWatched(); });
    showWatched();
    if (watch_->atEnd())
        shown_.ticking = false;
    emit changed();
}

// What the replay's last tick made heard, as the match made it heard.
void PlayModel::soundWatched() {
    for (const std::string& path : watch_->rerun().cues())
        emit cue(path);
    for (int i = 0; i < watch_->rerun().beeps(); ++i)
        emit rebound();
}

void PlayModel::showWatched() {
    const replay::Rerun& rerun = watch_->rerun();
    engine_.vars = rerun.engine().vars;
    engine_.shapes = rerun.engine().shapes;
    score_ = {rerun.score().player, rerun.score().computer};
    skill_ = rerun.settings().skill;
    paddleFree_ = rerun.settings().paddleFree;
    games_ = rerun.settings().games;
}

} // namespace puckrush::match
