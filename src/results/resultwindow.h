// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The won-match and lost-match windows are twins: one class, told apart only
// by a constexpr description of each (texts, colours, pictures, which side
// lost, the cue). A result window stops the tick when it loads, marks the
// loser with the flame on the main window and on itself, shows both sides'
// portraits on each activation, and on closing resets the score box for the
// next match. While open it keeps the activation among the game's windows.
#include "cast/roster.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace puckrush {

class Form1;

struct Box {
    double left, top, width, height; // twips
};

// A picture of the window: a flame or a decoration.
struct PictureSpec {
    characters::ControlName control;
    std::string_view resource;
    double left, top; // twips; the box takes the picture's size
    bool shown;
};

struct ResultDesign {
    std::string_view caption;
    std::uint32_t back;        // 0x00BBGGRR
    Box design;                // screen place and outer size as stored
    double loadedHeight;       // outer height set by Load; the width becomes 3960
    std::string_view headline; // `Blue`
    std::string_view result;   // `Label1`
    Box names;
    characters::Role loser;
    characters::ControlName loserFlame; // the window's flame on the loser's square
    std::string_view usualCue;          // played unless Pobbin lost
    std::span<const PictureSpec> pictures;
    // Front to back: the controls of the visible area other than the portraits
    // and the Close button ("Names", "Label1", "Blue", or a picture's name).
    std::span<const characters::ControlName> frontToBack;
    double portraitRowsShift; // twips added to the store places, keeping them out of sight
};

class ResultWindow : public toolkit::Form {
    Q_OBJECT
  public:
    ResultWindow(Form1& main, const ResultDesign& design);

    // The window's pictures by name: Flame(4), Image1, Image2(0) ...
    toolkit::Image* picture(characters::ControlName control) const;
    // The flame that lies on the loser's square.
    toolkit::Image& flame() const;
    const ResultDesign& design() const { return design_; }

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
    void resetScoreBox();
    void closeClick();

    Form1& main_;
    const ResultDesign& design_;
    std::vector<std::unique_ptr<toolkit::Image>> pictures_;
};

} // namespace puckrush
