// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The won-match and lost-match windows are twins: one class, told apart only
// by a constexpr description of each (texts, colours, pictures, the cue),
// chosen by the match's result. Its Load tells the play model the match is over
// (the tick stops, the flame marks the loser) and marks the loser on itself too;
// each activation shows both sides' portraits as the model has them, and
// closing it resets the score box for the next match. While open it keeps the activation among the
// game's windows.
#include "cast/roster.h"
#include "match/playmodel.h"
#include "toolkit/controls/controls.h"
#include "toolkit/units/twips.h"
#include "toolkit/windows/form.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace puckrush {

// A picture of the window: a flame or a decoration.
struct PictureSpec {
    characters::ControlName control;
    std::string_view resource;
    toolkit::Point place; // twips; the box takes the picture's size
    bool shown;
};

struct ResultDesign {
    std::string_view caption;
    std::uint32_t back;        // 0x00BBGGRR
    toolkit::Rect design;      // screen place and outer size as stored
    double loadedHeight;       // outer height set by Load; the width becomes 3960
    std::string_view headline; // `Blue`
    std::string_view result;   // `Label1`
    toolkit::Rect names;
    characters::ControlName loserFlame; // the window's flame on the loser's square
    std::string_view usualCue;          // played unless Pobbin lost
    std::span<const PictureSpec> pictures;
    // Front to back: the controls of the visible area other than the portraits
    // and the Close button ("Names", "Label1", "Blue", or a picture's name).
    std::span<const characters::ControlName> frontToBack;
    double portraitRowsShift; // twips added to the store places, keeping them out of sight
};

// The two designs: the won-match window and the lost-match window.
const ResultDesign& resultDesign(match::Outcome outcome);

class ResultWindow : public toolkit::Form {
    Q_OBJECT
  public:
    // For a won or lost match.
    ResultWindow(match::PlayModel& play, const match::Result& result);

    // The window's pictures by name: Flame(4), Image1, Image2(0) ...
    toolkit::Image* picture(characters::ControlName control) const;
    // The flame that lies on the loser's square.
    toolkit::Image& flame() const;
    const ResultDesign& design() const { return design_; }
    const match::Result& result() const { return result_; }

    characters::PortraitSet portraits;
    toolkit::CommandButton Close;
    toolkit::CommandButton WatchAgain; // the match just played, on the main window's table
    toolkit::Label Names;
    toolkit::Label Label1;
    toolkit::Label Blue;

  signals:
    // Watch again was pressed: the window has closed as Close closes it, and
    // the main window shows the match's replay.
    void watchAgainPressed(const match::Result& result);

  protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;

  private:
    void layOut();
    void stack();
    void closeClick();

    match::PlayModel& play_;
    const match::Result result_;
    const ResultDesign& design_;
    std::vector<std::unique_ptr<toolkit::Image>> pictures_;
};

// The won-match window: the player beat the computer; the flame marks the opponent.
class Win : public ResultWindow {
    Q_OBJECT
  public:
    using ResultWindow::ResultWindow;
};

// The lost-match window: the computer won; the flame marks the player.
class loose : public ResultWindow {
    Q_OBJECT
  public:
    using ResultWindow::ResultWindow;
};

} // namespace puckrush
