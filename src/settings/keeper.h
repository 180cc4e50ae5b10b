#pragma once
// Keeps the player's choices across runs. At start-up it reads the settings
// file and applies the stored size (unless --size was given, or it does not
// fit this screen), cue switch, match length, colours and opponent through the
// main window's own controls, as if the player had chosen them;
// everything else starts as it always has (Login shown, Start hidden). The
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
#include "settings/choices.h"

#include <QObject>
#include <QString>

namespace puckrush {
class Form1;
}

namespace puckrush::settings {

class Keeper : public QObject {
    Q_OBJECT
  public:
    // Reads the file at `path` and applies it to the loaded main window, which
    // owns the keeper. --mute turns the cues off for this run only.
    Keeper(Form1& main, QString path, const app::LaunchOptions& options);
    ~Keeper() override;

    // The choices as they are now, and as the file holds them.
    const Choices& choices() const { return choices_; }
    bool saved() const { return saved_; }

  private:
    void applyAtStart(const app::LaunchOptions& options);
    void watch();
    void offerStoredLogin();
    void loginAccepted();
    void change(Choices next);
    void save();

    Form1& main_;
    QString path_;
    Choices choices_;
    bool saved_ = false;    // the file holds exactly choices_
    bool unusable_ = false; // the file read at start-up was bad; keep it aside first
    bool offered_ = false;  // the stored login was offered this run
    bool saveReported_ = false;
    bool savingOff_ = false; // no regular file at the path: nothing is written this run
};

// The game's start-up: the keeper of the settings at configPath().
Keeper& remember(Form1& main, const app::LaunchOptions& options);

} // namespace puckrush::settings
