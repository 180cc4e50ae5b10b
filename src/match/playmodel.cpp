// SPDX-License-Identifier: GPL-3.0-or-later
#include "match/playmodel.h"

#include "sound/cues.h"

#include <utility>

namespace puckrush::match {

PlayModel::PlayModel(QObject* parent) : QObject(parent) {}

// ---- the player's choices

void PlayModel::setNickname(const QString& nickname) {
    if (nickname == nickname_)
        return;
    nickname_ = nickname;
    emit changed();
}

void PlayModel::setPick(characters::Character who) {
    pick_ = who;
    emit changed();
}

void PlayModel::chooseOpponent(characters::Character who) {
    if (watching())
        return; // the replay's own settings are shown
    opponent_ = who;
    skill_ = characters::member(who).skill;
    shown_.flame.reset();
    emit changed();
    playCueOf(characters::selectionCue(pick_, who));
    emit opponentChosen(who);
}

void PlayModel::setGames(int games) {
    if (watching())
        return; // the replay's own settings are shown
    if (games == games_)
        return;
    games_ = games;
    emit changed();
}

void PlayModel::setSkill(int skill) {
    if (watching())
        return; // the replay's own settings are shown
    if (skill == skill_)
        return;
    skill_ = skill;
    emit changed();
}

void PlayModel::setPaddleFree(bool on) {
    if (watching())
        return; // the replay's own settings are shown
    paddleFree_ = on;
    if (on)
        paddleFreeInMatch_ = true;
    emit changed();
}

// ---- the flow

void PlayModel::openLogin() {
    endWatch();
    shown_.loginUnderWay = true;
    emit changed();
    playCueOf(cues::beat);
}

void PlayModel::loginAs() {
    shown_.table = false;
    openLogin();
}

// Also when the nickname is then refused and the dialog stays open.
void PlayModel::loginClosed() {
    shown_.start = true;
    shown_.login = false;
    shown_.stop = false;
    shown_.lengthList = true;
    shown_.loginUnderWay = false;
    shown_.help = true;
    if (phase_ == Phase::StartUp)
        phase_ = Phase::Ready;
    emit changed();
}

void PlayModel::start() {
    endWatch();
    shown_.table = true;
    shown_.lengthList = false;
    shown_.loginMenu = false;
    shown_.ticking = true;
    shown_.opponentNamed = true;
    // A goal left pending by an interrupted match is dropped here too.
    engine_.serve();
    score_ = {};
    capture_.begin({.vars = engine_.vars,
                    .shapes = engine_.shapes,
                    .score = {score_.player, score_.computer},
                    .settings = {skill_, paddleFree_, games_}});
    shown_.login = false;
    shown_.start = false;
    shown_.stop = true;
    shown_.loginUnderWay = false;
    shown_.flame.reset();
    shown_.opponentListEnabled = false;
    shown_.pausable = true;
    paddleFreeInMatch_ = paddleFree_;
    phase_ = Phase::Playing;
    emit changed();
    playCueOf(characters::startCue(pick_, opponent_));
    emit matchStarted({.nickname = nickname_,
                       .pick = pick_,
                       .opponent = opponent_,
                       .skill = skill_,
                       .games = games_,
                       .paddleFree = paddleFreeInMatch_});
}

void PlayModel::stop() {
    endWatch();
    emit matchInterrupted(resultNow(Outcome::Stopped));
    endCapture();
    shown_.opponentListEnabled = true;
    shown_.ticking = false;
    leavePlay();
    shown_.table = false;
    shown_.loginMenu = true;
    shown_.lengthList = true;
    engine_.halt();
    shown_.start = true;
    shown_.stop = false;
    shown_.opponentNamed = false;
    phase_ = Phase::Stopped;
    emit changed();
    playCueOf(cues::goAway);
}

// The tick stops, Start greys, the lists come back, and the flame marks the loser.
void PlayModel::matchOver(const Result& result) {
    shown_.startEnabled = false;
    shown_.loginMenu = true;
    shown_.table = false;
    shown_.lengthList = true;
    shown_.opponentListEnabled = true;
    shown_.ticking = false;
    if (const auto lost = loser(result.outcome))
        shown_.flame = *lost;
    phase_ = Phase::MatchOver;
    emit changed();
}

// Ready for the next match: scores back to nought, Start back, the opponent
// list back in place of the opponent's name.
void PlayModel::resetScoreBox() {
    if (exiting_)
        return;
    score_ = {};
    shown_.login = false;
    shown_.start = true;
    shown_.startEnabled = true;
    shown_.opponentNamed = false;
    if (phase_ == Phase::MatchOver)
        phase_ = Phase::AfterResult;
    emit changed();
}

// Opening the about box halts the match for good: the tick stays off after OK.
void PlayModel::aboutLoaded() {
    endWatch();
    shown_.ticking = false;
    emit matchInterrupted(resultNow(Outcome::Stopped));
    endCapture();
    leavePlay();
    emit changed();
}

void PlayModel::aboutOk() {
    if (exiting_)
        return;
    shown_.start = true;
    shown_.stop = false;
    shown_.table = false;
    if (phase_ == Phase::Playing) {
        // A match started under the open box is over too: its tick stops.
        if (shown_.ticking)
            emit matchInterrupted(resultNow(Outcome::Stopped));
        shown_.ticking = false;
        leavePlay();
        phase_ = Phase::Halted;
    }
    emit changed();
}

void PlayModel::leave() {
    endWatch();
    emit matchInterrupted(resultNow(Outcome::Stopped));
    endCapture();
    exiting_ = true;
    shown_.ticking = false;
    emit changed();
}

void PlayModel::pause() {
    if (!shown_.pausable || paused_)
        return;
    paused_ = true;
    capture_.paused();
    emit changed();
    emit pausedChanged(true);
}

void PlayModel::resume() {
    if (!paused_)
        return;
    paused_ = false;
    emit changed();
    emit pausedChanged(false);
}

void PlayModel::leavePlay() {
    paused_ = false;
    shown_.pausable = false;
}

void PlayModel::tick() {
    if (watching())
        return tickWatch();
    capture_.beforeTick(engine_.shapes.paddle1, {skill_, paddleFree_, games_});
    inTick_ = true;
    engine_.tick();
    inTick_ = false;
    announceEnd();
}

void PlayModel::announceEnd() {
    if (const std::optional<Result> result = std::exchange(ended_, std::nullopt))
        emit matchEnded(*result);
}

// ---- engine::Host

int PlayModel::score(engine::Side side) const {
    return side == engine::Side::Player ? score_.player : score_.computer;
}

void PlayModel::setScore(engine::Side side, int value) {
    (side == engine::Side::Player ? score_.player : score_.computer) = value;
    emit changed();
}

void PlayModel::playCue(std::string_view path) {
    emit cue(path);
}

void PlayModel::beep() {
    emit rebound();
}

void PlayModel::playCueOf(std::string_view path) {
    if (!path.empty())
        emit cue(path);
}

// While a replay is watched, the match is the one it put aside.
Result PlayModel::resultNow(Outcome outcome) const {
    const Score score = held_ ? held_->score : score_;
    return {.outcome = outcome,
            .score = score,
            .opponent = held_ ? held_->opponent : opponent_,
            .games = held_ ? held_->games : games_,
            .paddleFree = paddleFreeInMatch_,
            .replay = capture_.capturing() ? std::make_shared<const replay::Recording>(
                                                 capture_.snapshot({score.player, score.computer}))
                                           : nullptr};
}

void PlayModel::endCapture() {
    if (capture_.capturing())
        capture_.finish({score_.player, score_.computer});
}

void PlayModel::endMatch(engine::Result ending) {
    const Result result = resultNow(ending == engine::Result::Won ? Outcome::Won : Outcome::Lost);
    endCapture();
    shown_.start = true;
    shown_.stop = false;
    leavePlay();
    phase_ = Phase::MatchOver;
    ended_ = result;
    emit changed();
    // Ended from outside a tick (a test, a tool): announced at once.
    if (!inTick_)
        announceEnd();
}

} // namespace puckrush::match
