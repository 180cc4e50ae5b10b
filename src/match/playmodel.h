// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The match as values: the one truth the windows show and change only
// through the named operations below.
//
// The model owns the engine and is its Host: the skill, Paddle Free, the match
// length and the score are plain fields here, and a goal or the end of a
// match changes them. The phase is one of the seven states of the main window
// (start-up, ready, playing, stopped, match over, after result, halted); `Shown`
// holds, as values, what each state and event make of the main window's
// buttons, lists, menu items and tick, so the window only copies them onto its
// controls. Each operation changes the values and then emits changed() once;
// cues go out through cue() and beep(), and the flow's milestones (a match
// started, ended, interrupted, paused) through their own signals, to the
// recorder and the windows that follow them.
//
// A won or lost match is announced (matchEnded) only once the engine's tick
// that ended it has returned, so the result window opens outside the engine.
//
// A replay is watched in a phase of its own: the model keeps the match as it
// stood (a match in play is paused first), and each tick moves the replay's
// own engine on instead and shows its state, score and settings in the
// model's values, so the table, the score box and the cues show the replay
// as they show a match. The player's choices are refused meanwhile. When the
// replay is closed, everything is as it was before it.
#include "cast/cast.h"
#include "engine/engine.h"
#include "match/result.h"
#include "replay/file.h"
#include "replay/recording.h"
#include "replay/watch.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace puckrush::match {

enum class Phase {
    StartUp,     // loaded; no login closed with a character yet
    Ready,       // the login closed with a character picked
    Playing,     // after Start
    Stopped,     // after Stop
    MatchOver,   // a result window is open
    AfterResult, // that window has closed
    Halted,      // the about box opened during a match and was closed: the match is over for good
    Watching,    // a replay is shown on the table; the flow waits for it to close
};

// What the main window shows of the flow.
struct Shown {
    bool login = true;          // the Login button
    bool start = false;         // the Start button
    bool startEnabled = true;   //   ... greyed while a result window is open
    bool stop = false;          // the Stop button
    bool opponentNamed = false; // the opponent's name in place of the opponent list
    bool opponentListEnabled = true;
    bool table = false;                    // the table takes the pointer
    bool lengthList = false;               // the match length can be chosen
    bool loginMenu = true;                 // "Login as" enabled
    bool loginUnderWay = false;            // "Login as" checked
    bool help = false;                     // the Help menu enabled
    bool ticking = true;                   // the engine's tick runs
    bool pausable = false;                 // Pause enabled: a match is in play
    bool watching = false;                 // the replay bar and its Close in place of the buttons
    std::optional<characters::Role> flame; // the loser marked in the score box
    friend bool operator==(const Shown&, const Shown&) = default;
};

class PlayModel : public QObject, public engine::Host {
    Q_OBJECT
  public:
    explicit PlayModel(QObject* parent = nullptr);

    engine::Engine& engine() { return engine_; }
    const engine::Engine& engine() const { return engine_; }

    // ---- the values
    Phase phase() const { return phase_; }
    const Shown& shown() const { return shown_; }
    Score scoreNow() const { return score_; }
    int games() const { return games_; }
    int computerSkill() const { return skill_; }
    characters::Character opponent() const { return opponent_; }
    std::optional<characters::Character> pick() const { return pick_; }
    const QString& nickname() const { return nickname_; }
    bool isPaddleFree() const { return paddleFree_; }
    bool isPaused() const { return paused_; }
    // Set once the game has begun to exit: the windows' unloading changes nothing then.
    bool exiting() const { return exiting_; }

    // ---- the player's choices
    void setNickname(const QString& nickname);      // every change of the login's box
    void setPick(characters::Character who);        // a pick of the login dialog
    void chooseOpponent(characters::Character who); // a choice in the opponent list
    void setGames(int games);                       // the match length chosen
    void setSkill(int skill);                       // the skill bar moved
    void setPaddleFree(bool on);                    // the cheat switched

    // ---- the flow's named operations
    void openLogin();                     // Login, or after "Login as": the dialog opens
    void loginAs();                       // "Login as": the table off, then as Login
    void loginClosed();                   // the login's Close found a character picked
    void start();                         // Start
    void stop();                          // Stop
    void matchOver(const Result& result); // a result window loads
    void resetScoreBox();                 // a result window closes
    void aboutLoaded(); // the about box opens: the tick stops, a match in play is over
    void aboutOk();     // the about box closes
    void leave();       // the game exits: a match in play is recorded as stopped
    // The user's pause of the match in play: does nothing unless one is in play.
    void pause();
    void resume();

    // ---- watching a replay
    // Shows the replay from its Start, playing, if it comes out as recorded;
    // else nothing changes. A replay already watched is closed first.
    replay::Verdict watch(const replay::ReplayFile& file);
    void endWatch();                         // Close: the flow as it was before
    void playWatch(bool on);                 // play or hold the replay
    void stepWatch();                        // one tick on, held
    void seekWatch(std::int64_t tick);       // the replay after that many ticks
    void setWatchSpeed(replay::Speed speed); // from the next tick on
    bool watching() const { return watch_ != nullptr; }
    // The replay watched; only while watching().
    const replay::Watch& watched() const { return *watch_; }
    const replay::Header& watchedHeader() const { return watchedFile_->header; }
    const std::vector<replay::Goal>& watchedGoals() const { return watchedGoals_; }
    replay::Speed watchSpeed() const { return watchSpeed_; }
    bool watchPlaying() const { return shown_.watching && shown_.ticking; }

    // One tick of the engine. During a match, what the tick is about to read
    // (the player's paddle, wherever the pointer or anything else put it, and
    // the settings) is noted first, for the match's replay.
    void tick();

    // ---- engine::Host
    int skill() const override { return skill_; }
    bool paddleFree() const override { return paddleFree_; }
    int matchLength() const override { return games_; }
    int score(engine::Side side) const override;
    void setScore(engine::Side side, int value) override;
    void playCue(std::string_view path) override;
    void beep() override;
    void endMatch(engine::Result ending) override;

    // The match as it stands, ended with `outcome`, its replay up to now.
    Result resultNow(Outcome outcome) const;

  signals:
    void changed();                  // any value above
    void cue(std::string_view path); // a cue to play
    void rebound();                  // the rebound beep
    void matchStarted(const match::Setup& setup);
    void matchEnded(const match::Result& result);       // won or lost, after the tick
    void matchInterrupted(const match::Result& result); // Stop, the about box, exit
    void pausedChanged(bool paused);                    // the player paused or played on
    void opponentChosen(characters::Character who);
    void watchingChanged(bool on); // a replay shown or closed, before changed()
    void watchMoved();             // the replay was sought or stepped: its pieces jumped

  private:
    void playCueOf(std::string_view path);
    // The match in play ends: no pause holds it, and Pause is off until the next Start.
    void leavePlay();
    void announceEnd();
    // The match in play ends: its replay is complete.
    void endCapture();
    // The replay's state shown as the model's values.
    void showWatched();
    void soundWatched();
    void tickWatch();
    // What watching a replay put aside, given back when it closes.
    struct Held {
        Phase phase;
        Shown shown;
        Score score;
        engine::Vars vars;
        engine::Shapes shapes;
        int games, skill;
        bool paddleFree, paused;
        characters::Character opponent;
    };

    engine::Engine engine_{*this};
    Phase phase_ = Phase::StartUp;
    Shown shown_;
    Score score_;
    int games_ = 3;
    int skill_ = 50;
    characters::Character opponent_ = characters::Character::Pobbin;
    std::optional<characters::Character> pick_;
    QString nickname_;
    bool paddleFree_ = false;
    bool paddleFreeInMatch_ = false; // on at some moment of the match in play
    bool paused_ = false;
    bool exiting_ = false;
    bool inTick_ = false;
    std::optional<Result> ended_; // a match the running tick has ended
    replay::Capture capture_;     // the match in play, for its replay
    // The replay watched, and what it put aside.
    std::unique_ptr<replay::Watch> watch_;
    std::shared_ptr<const replay::ReplayFile> watchedFile_;
    std::vector<replay::Goal> watchedGoals_;
    replay::Speed watchSpeed_ = replay::Speed::Normal;
    std::optional<Held> held_;
};

} // namespace puckrush::match
