// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the table, the games column, the skill row, the Login /
// Start / Stop place, the score box, the options switch and panel, the menus
// and the hidden portrait store.
//
// The window keeps no state object: the state of a match is the state of its
// controls (which button shows, what is enabled or checked, whether Timer1
// runs), and the other windows read and write those controls directly, so the
// controls are public, under their design names. Handlers
// are public member functions named <control>_<event>, so the other windows
// and the tests can run exactly what a click runs.
//
// The engine lives here. Form1 is its Host: the skill is cpu's value, the
// cheat is Free, the match length is List1's text, the scores are the captions
// of Scorered and Scoreblue, and the end of a match opens Win or loose.
//
// `Flame` is a control array with the one member Flame(4), the loser marker.
// Create the window with new: unloading it (Exit, or closing it) deletes it.
#include "cast/roster.h"
#include "engine/engine.h"
#include "mainwindow/tableview.h"
#include "records/recorder.h"
#include "toolkit/controlarray.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/tickdriver.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string_view>

class QAction;
class QMenu;

namespace puckrush {

class frmLogin;
class frmAbout;
class Win;
class loose;
class frmRecords;

// Host::skill() would clash with the label `skill`; this layer gives the
// engine's question another name on the window's side.
class SkillHost : public engine::Host {
  public:
    int skill() const final { return computerSkill(); }

  protected:
    virtual int computerSkill() const = 0;
};

class Form1 : public toolkit::Form, public SkillHost {
    Q_OBJECT
  public:
    // Manual wake leaves Timer1 to pump() calls (tests); the game uses Timer.
    explicit Form1(toolkit::TickDriver::Wake wake = toolkit::TickDriver::Wake::Timer);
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
    void Timer1_Timer();
    void Records_Click();

    // ---- engine::Host
    int computerSkill() const override;
    bool paddleFree() const override;
    int matchLength() const override;
    int score(engine::Side side) const override;
    void setScore(engine::Side side, int value) override;
    void playCue(std::string_view path) override;
    void beep() override;
    void endMatch(engine::Result result) override;

    // Set while Exit unloads the windows; the other windows' unload handling
    // leaves the main window alone then.
    bool exiting = false;

    // ---- controls
    TableView* Picture1;
    toolkit::TickDriver Timer1;
    engine::Engine engine{*this};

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
    QAction* Records; // "Records…", the last of the Options menu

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
    toolkit::FormSlot<frmRecords> recordsWindow;

    // Every match, written to the records store as it ends.
    records::Recorder recorder{*this};

  signals:
    // The login dialog is about to open.
    void loginOpening();
    // The login dialog's Close took the nickname.
    void loginAccepted();

  protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;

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
    std::array<toolkit::Label*, 8> themedLabels() const;
};

} // namespace puckrush
