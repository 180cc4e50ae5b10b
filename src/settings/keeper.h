// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the player's choices across runs. At start-up it reads the settings
// file and applies the stored size (unless --size was given, or it does not
// fit this screen), cue switch, match length, colours and opponent through the
// main window's own controls, as if the player had chosen them;
// everything else starts as the main window's Load leaves it (Login shown,
// Start hidden). The
// login dialog's first opening of a run brings the stored nickname and pick,
// so a returning player needs only Apply and Close.
//
// Each change of a remembered value is saved at once, and what is still
// unsaved at exit is saved then. A file that could not be used is reported in
// one line on stderr, left as it is, and copied aside before the first save
// writes good values over it. A save that fails is reported once a run; the
// game goes on. Anything but a regular file under the file's name (a device,
// a FIFO, a folder, a link to one or to nowhere) is told once and left as it
// is: the game starts from the defaults and saves nothing that run.
#include "app/commandline.h"
#include "options/colours.h"
#include "settings/choices.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string_view>

namespace puckrush::settings {

using colours::ColourList;

// The main window as the keeper sees it. Each choose* works as the player's
// own choice does: through the window's control, running its handler.
class ChoiceWindow {
  public:
    virtual void chooseSoundCues(bool on) = 0;
    // Whether the Size menu offers `percent` on this screen.
    virtual bool sizeFits(int percent) const = 0;
    virtual void chooseGames(int games) = 0;
    virtual void chooseColour(ColourList list, std::string_view item) = 0;
    virtual void chooseOpponent(std::string_view entry) = 0; // an entry of Combo2
    // The last matches whose replays the records keep.
    virtual void chooseReplaysKept(int matches) = 0;
    // The nickname and pick of the login, and showing a stored login there.
    virtual QString nickname() const = 0;
    virtual std::optional<characters::Character> pick() const = 0;
    virtual void showNickname(const QString& nickname) = 0;
    virtual void showPlayer(characters::Character who) = 0;

  protected:
    ~ChoiceWindow() = default;
};

// The main window tells the keeper of the player's choices through the slots
// below; the main window makes those connections.
class Keeper : public QObject {
    Q_OBJECT
  public:
    // Reads the file at `path` and applies it to the loaded main window, which
    // owns the keeper (`owner`). --mute turns the cues off for this run only.
    Keeper(ChoiceWindow& main, QObject& owner, QString path, const app::LaunchOptions& options);
    ~Keeper() override;

    // The choices as they are now, and as the file holds them.
    const Choices& choices() const { return choices_; }
    bool saved() const { return saved_; }

    // ---- the player's choices
    void opponentChosen(characters::Character who);
    void gamesChosen(int games);
    void colourChosen(ColourList list, std::string_view item);
    void soundCuesSwitched(bool on); // by the player, not by code
    void loginOpening();             // the login dialog is about to open
    void loginAccepted();            // its Close took the nickname

  private:
    void applyAtStart(const app::LaunchOptions& options);
    void change(Choices next);
    void save();

    ChoiceWindow& main_;
    QString path_;
    Choices choices_;
    bool saved_ = false;    // the file holds exactly choices_
    bool unusable_ = false; // the file read at start-up was bad; keep it aside first
    bool offered_ = false;  // the stored login was offered this run
    bool saveReported_ = false;
    bool savingOff_ = false; // no regular file at the path: nothing is written this run
};

} // namespace puckrush::settings
