// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box: names the game, its version and maker, offers the mail and
// web links, and halts the match while it is open. It has no close button of
// its own; OK (or Enter) closes it and leaves the main window ready to start.
#include "match/playmodel.h"
#include "toolkit/controls/controls.h"
#include "toolkit/windows/form.h"

namespace puckrush {

class frmAbout : public toolkit::Form {
    Q_OBJECT
  public:
    explicit frmAbout(match::PlayModel& play);

    toolkit::Label Label1;
    toolkit::TextBox Text1;
    toolkit::Label Label3;
    toolkit::Label Label4;
    toolkit::Image Me;
    toolkit::Shape Shape1; // the panel behind the two links
    toolkit::Label Email;
    toolkit::CommandButton Emailme;
    toolkit::Label website;
    toolkit::CommandButton Mywebsite;
    toolkit::CommandButton ok;

  protected:
    void onLoad() override;
    void onUnload() override;

  private:
    void layOut();
    void wire();
    void okClick();

    match::PlayModel& play_;
};

} // namespace puckrush
