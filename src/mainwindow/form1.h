// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the table, the games column, the skill row, the Login /
// Start / Stop place, the score box, the options switch and panel, the menus
// and the hidden portrait store.
//
// The match is not kept here: the play model (`play`) holds it as values, and
// the window shows them (showPlay(), after every change) and calls the model's
// named operations from its handlers. Handlers are public member functions
// named <control>_<event>, so the tests can run exactly what a click runs.
// The login dialog, the result windows and the about box are given the model
// and run its operations themselves; the settings keeper's ChoiceWindow is
// the one interface the window implements for another folder.
//
// `Flame` is a control array with the one member Flame(4), the loser marker.
// Create the window with new: unloading it (Exit, or closing it) deletes it.
#include "about/frmabout.h"
#include "app/commandline.h"
#include "cast/roster.h"
#include "login/frmlogin.h"
#include "mainwindow/playloop.h"
#include "mainwindow/tableview.h"
#include "match/playmodel.h"
#include "records/recorder.h"
#include "records/recordswindow.h"
#include "results/resultwindow.h"
#include "settings/keeper.h"
#include "toolkit/clock/tickdriver.h"
#include "toolkit/controls/announcer.h"
#include "toolkit/controls/controlarray.h"
#include "toolkit/controls/controls.h"
#include "toolkit/windows/form.h"
#include "watch/replaybar.h"
#include "watch/replayfiles.h"

#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

class QAction;
class QMenu;

namespace puckrush {

class Form1 : public toolkit::Form, public settings::ChoiceWindow {
    Q_OBJECT
  public:
    // Manual wake leaves the ticks and frames to pump() calls (tests), on
    // their clock; the game uses Timer and the steady clock.
    explicit Form1(PlayLoop::Wake wake = PlayLoop::Wake::Timer,
                   PlayLoop::Clock nowNs = &toolkit::TickDriver::steadyNowNs);
    ~Form1() override;

    // ---- handlers
    void entername_Click();
    void Names_Click();
    void startme_Click();
    void Stopme_Click();
    void About_Click();
    void Bye_Click();
    void Combo2_Click();
    void Gameset_Click();
    void SoundCues_Click();
    void Sound_Click();
    void Sound2_Click();
    void cpu_Change();
    void List1_Click();
    void Free_Click();
    void Paddle_Click();
    void Combo1_Click();
    void Combo3_Click();
    void Combo4_Click();
    void Pobbin_Click(int index);
    void Wilfo_Click(int index);
    void Grumbolt_Click(int index);
    void Picture1_MouseMove(double x, double y);
    void Timer1_Timer(); // one tick, as the loop runs it
    void Records_Click();
    void Pause_Click();    // the item or P: the check has just flipped
    void Picture1_Click(); // a click on the table, which ends a pause
    // A pad's button, while the main window is the active one: Start starts a
    // match, pauses it and plays on (as Start and P), Back stops it (as Stop).
    void Gamepad_Press(input::PadButton button);
    void OpenReplay_Click();  // File → Open Replay…
    void SaveReplay_Click();  // File → Save Replay…: the replay watched, as a file
    void CloseReplay_Click(); // the replay's Close, or Escape while watching

    // ---- watching a replay
    // Shows a replay on the table in place of the match flow, after closing
    // a result window, the login or the about box as their own buttons do;
    // false, with the reason told in one sentence, when it would not play the
    // match as recorded.
    bool watchReplay(const replay::ReplayFile& file);
    // The replay in a file (the command line, a file manager, Open Replay…),
    // read off the interface thread, then watched; a file that holds none is
    // told in one sentence.
    void openReplayFile(const QString& path);
    // The result window's Watch again: the match it shows.
    void watchAgain(const match::Result& result);
    // Where Open Replay… and Save Replay… read and write (empty: cancelled),
    // and what the player is told when a replay cannot be watched or saved;
    // tests answer in place of the dialogs.
    std::function<QString()> askReplayToOpen;
    std::function<QString(const QString& suggested)> askReplayToSave;
    std::function<void(const QString& sentence)> tellReplayProblem;

    // ---- a pause of the match in play
    // Holds the tick and the match's timing and says so on the table; does
    // nothing unless a match is in play; a replay watched is held instead.
    // The window pauses by itself when it is minimised.
    void pauseMatch();
    // Goes on from where the pause held the match: the next tick is a period
    // away, and the pointer is put back on the player's paddle.
    void resumeMatch();
    bool isPaused() const;
    // The Records window lies over some of the table. A match in play pauses
    // then, as when the window is minimised, and does not go on while it does.
    bool recordsCoverTable() const;

    // Ends the game as Exit does, for what comes from outside the windows: a
    // signal, or the window destroyed by another program. An open modal
    // dialog is cancelled first, and the game ends once its loop has returned.
    void quitAsByExit();
    // The process ends now, past every window (the display went away): the
    // match in play is kept as stopped, to be written at the next start.
    // Nothing is drawn, unloaded or waited for.
    void keepMatchAtAbruptEnd();

    // ---- what the login shows in the score box (also the keeper's, below)
    QString nickname() const override; // shown in cheese
    std::optional<characters::Character> pick() const override;
    void showNickname(const QString& nickname) override;
    void showPlayer(characters::Character who) override;

    // Shows the play model's phase and values on the controls.
    void showPlay();

    // ---- settings::ChoiceWindow: the stored choices, applied as the player's own
    void chooseSoundCues(bool on) override;
    bool sizeFits(int percent) const override;
    void chooseGames(int games) override;
    void chooseReplaysKept(int matches) override;
    void chooseColour(colours::ColourList list, std::string_view item) override;
    void chooseOpponent(std::string_view entry) override;
    // The game's start-up, after Load: the keeper of the settings file, a
    // child of this window, told of each of the player's choices.
    settings::Keeper& remember(const app::LaunchOptions& options);

    // The match, as values.
    match::PlayModel play;
    engine::Engine& engine = play.engine();

    // ---- controls
    TableView* Picture1;
    // Time moving the match: the ticks (Timer1), the frames, the pointer.
    PlayLoop loop;
    toolkit::TickDriver& Timer1 = loop.ticks;

    // games column
    toolkit::Label* Games;
    toolkit::ListBox* List1;
    toolkit::Label* no;
    toolkit::ControlArray<toolkit::Image> Flame; // Flame(4)
    toolkit::Image* Image2_9;                    // Image2(9), never shown

    // skill row
    toolkit::Label* CPUSkill;
    toolkit::HScrollBar* cpu;
    toolkit::Label* skill;

    // the button place
    toolkit::CommandButton* entername;
    toolkit::CommandButton* startme;
    toolkit::CommandButton* Stopme;

    // score box
    toolkit::Label* Label1;
    toolkit::Label* cheese;
    toolkit::Label* Computer;
    toolkit::ComboBox* Combo2;
    toolkit::Label* Scorered;
    toolkit::Label* Scoreblue;

    // options switch and panel
    toolkit::CheckBox* Sound;
    toolkit::Label* Sound2;
    toolkit::Label* BG;
    toolkit::Label* Cpaddle;
    toolkit::Label* CPuck;
    toolkit::ComboBox* Combo1;
    toolkit::ComboBox* Combo3;
    toolkit::ComboBox* Combo4;
    toolkit::Label* cheats;
    toolkit::CheckBox* Free;
    toolkit::Label* Paddle;

    // menus
    QAction* Bye;
    QAction* Names;
    QAction* Gameset;
    QAction* SoundCues; // "Sound Cues": the cue switch, checked while cues play
    QMenu* Help;
    QAction* About;
    QAction* Records; // "Records…"
    QAction* Pause;   // "Pause" (P), the last of the Options menu: enabled while a match
                      // is in play, checked while it is paused

    // the portrait store, and the clickable image families built over it
    characters::PortraitSet portraits;
    toolkit::ControlArray<toolkit::Image> Pobbin;   // Pobbin(0), Pobbin(4), Pobbin(13)
    toolkit::ControlArray<toolkit::Image> Wilfo;    // Wilfo(0), Wilfo(2)
    toolkit::ControlArray<toolkit::Image> Grumbolt; // Grumbolt(0), Grumbolt(1)

    // the windows opened from here
    toolkit::FormSlot<frmLogin> login;
    toolkit::FormSlot<frmAbout> aboutBox;
    toolkit::FormSlot<Win> win;
    toolkit::FormSlot<loose> lose;
    toolkit::FormSlot<RecordsWindow> recordsWindow;

    // Every match, written to the records store as it ends.
    records::Recorder recorder;

    // While a replay is watched: its bar in the skill row's place, and Close
    // in the button place.
    ReplayBar* Bar;
    toolkit::CommandButton* CloseReplay;
    QAction* OpenReplay; // "Open Replay…", after Exit
    QAction* SaveReplay; // "Save Replay…": enabled while a replay is watched
    ReplayFiles replayFiles;

    // What a screen reader is told of the match: goals, its end, the pause.
    toolkit::Announcer* announcer;

  signals:
    // The login dialog is about to open.
    void loginOpening();
    // The login dialog's Close took the nickname.
    void loginAccepted();
    // The player's choices, after the window has followed them.
    void opponentChosen(characters::Character who);
    void gamesChosen(int games);
    void colourChosen(colours::ColourList list, std::string_view item);
    void soundCuesSwitched(bool on); // by the player (the menu or its key), not by code

  protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;
    void changeEvent(QEvent* event) override;

  private:
    void buildGamesColumn();
    void buildSkillRow();
    void buildButtons();
    void buildScoreBox();
    void buildOptions();
    void buildMenus();
    void buildLines();
    void buildFamilies();
    void wireHandlers();
    void setPanel(bool open);
    void sizePanel(bool open);
    bool panelOpen() const;
    bool panelFitsBelow() const;
    void layPanel(bool beside);
    void openLoginDialog();
    void showButtons(const match::Shown& shown);
    void showResult(const match::Result& result);
    void pausedChanged(bool paused);
    void keepTableInSight();
    void buildReplayBar();
    void wireReplays();
    void showWatching(const match::Shown& shown);
    void watchingChanged(bool on);
    void replayRead(const QString& path, const std::optional<replay::ReplayFile>& file,
                    const QString& why);
    std::array<toolkit::Label*, 8> themedLabels() const;

    std::optional<characters::Character> pickShown_; // the player portrait in the score box
    QTimer coverWatch_;        // the Records window or this one moved: is the table covered?
    bool panelBeside_ = false; // the options panel lies beside the column (a short screen)
    // Where the focus went when the button place lost it to a greyed Start:
    // it comes back to Start once Start is enabled, unless the player moved it.
    bool parked_ = false;
    QPointer<QWidget> parkedAt_;
};

} // namespace puckrush
