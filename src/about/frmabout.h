// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box: names the game, its version and maker, offers the mail and
// web links, and halts the match while it is open. It has no close button of
// its own; OK (or Enter) closes it and leaves the main window ready to start.
#include "toolkit/controls/controls.h"
#include "toolkit/windows/form.h"

namespace puckrush {

// The main window as the about box sees it: the named operations it runs there.
// The main window implements it.
class AboutFlow {
  public:
    virtual void aboutLoaded() = 0; // the box opens: the tick stops, a match in play is over
    virtual void aboutOk() = 0;     // the box closes: Start shown, Stop hidden, table off

  protected:
    ~AboutFlow() = default;
};

class frmAbout : public toolkit::Form {
    Q_OBJECT
  public:
    explicit frmAbout(AboutFlow& main);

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

    AboutFlow& main_;
};

} // namespace puckrush
