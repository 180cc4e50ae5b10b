// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The won-match and lost-match windows are twins: one class, told apart only
// by a constexpr description of each (texts, colours, pictures, the cue),
// chosen by the match's result. A result window stops the tick when it loads, marks the
// loser with the flame on the main window and on itself, shows both sides'
// portraits on each activation, and on closing resets the score box for the
// next match. While open it keeps the activation among the game's windows.
#include "cast/roster.h"
#include "match/result.h"
#include "toolkit/controls/controls.h"
#include "toolkit/windows/form.h"
#include "toolkit/units/twips.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace puckrush {

// The main window as a result window sees it: what it reads there, and the
// named operations it runs there. The main window implements it.
class ResultFlow {
  public:
    virtual QString nickname() const = 0; // the caption of cheese
    // The score box's portraits: who played whom.
    virtual const characters::PortraitSet& scoreBoxPortraits() const = 0;
    // The window's Load: the tick stops, the lists come back, the flame marks the loser.
    virtual void matchOver(const match::Result& result) = 0;
    // The window closes: scores to nought, Start back, the opponent list back.
    virtual void resetScoreBox() = 0;

  protected:
    ~ResultFlow() = default;
};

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
    ResultWindow(ResultFlow& main, const match::Result& result);

    // The window's pictures by name: Flame(4), Image1, Image2(0) ...
    toolkit::Image* picture(characters::ControlName control) const;
    // The flame that lies on the loser's square.
    toolkit::Image& flame() const;
    const ResultDesign& design() const { return design_; }
    const match::Result& result() const { return result_; }

    characters::PortraitSet portraits;
    toolkit::CommandButton Close;
    toolkit::Label Names;
    toolkit::Label Label1;
    toolkit::Label Blue;

  protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;

  private:
    void layOut();
    void stack();
    void closeClick();

    ResultFlow& main_;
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
