// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The login dialog: the player types a nickname, which shows at once in the
// main window's score box, and picks one of 16 characters as an avatar, whose
// portrait shows at once in the player row. Apply checks the nickname and
// turns into Close; Close checks that a character is picked, brings up the
// main window's Start button and closes the dialog. While open it keeps the
// activation among the game's windows.
//
// Places of the pick images are in the dialog's own units (loginUnits).
#include "cast/roster.h"
#include "login/nickname.h"
#include "match/playmodel.h"
#include "toolkit/controls/controlarray.h"
#include "toolkit/controls/controls.h"
#include "toolkit/windows/form.h"

#include <QString>

#include <array>
#include <memory>

namespace puckrush {

// The nickname box keeps its selection marked when the focus moves on, so the
// player sees what they had selected.
class NicknameBox : public toolkit::TextBox {
  public:
    using toolkit::TextBox::TextBox;

  protected:
    void focusOutEvent(QFocusEvent* event) override;
};

class frmLogin : public toolkit::Form {
    Q_OBJECT
  public:
    explicit frmLogin(match::PlayModel& play);

    // The pick image of a player character, and a click on it.
    toolkit::Image& pickImage(characters::Character who) const;
    void pick(characters::Character who);

    toolkit::Shape Shape1;              // the frame around the heading
    toolkit::Shape Shape2;              // the selection square
    std::array<toolkit::Line, 5> lines; // Line1 .. Line5: the frame around the grid
    toolkit::ControlArray<toolkit::Label> lblLabels;
    toolkit::Label lblLabel0;
    NicknameBox txtUserName;
    toolkit::Label invalid;
    toolkit::Label invalid2;
    toolkit::Label Choose;
    toolkit::Label Character_label;
    toolkit::Label UName;
    toolkit::CommandButton cmdOK;
    toolkit::CommandButton CmdClose;

  signals:
    // Close took the nickname; the dialog is about to unload.
    void accepted();

  protected:
    void onLoad() override;
    void onActivate() override;

  private:
    void nameControls();
    void layOut();
    void layOutPicks();
    void wire();
    void txtUserName_Change();
    void cmdOK_Click();
    void CmdClose_Click();
    void refuseName();
    // The picked character's image in the selection square, every other on its grid place.
    void arrangePicks(std::optional<characters::Character> picked);

    match::PlayModel& play_;
    bool opened_ = false; // activated once: the nickname was selected
    // By cast row; empty for opponent-only characters. Owned by the dialog's client area.
    std::array<toolkit::Image*, characters::castSize> picks_{};
};

} // namespace puckrush
