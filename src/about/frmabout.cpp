// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/frmabout.h"

#include "about/links.h"
#include "sound/cues.h"
#include "sound/sound.h"

#include "toolkit/units/fonts.h"

#include <QIcon>

namespace puckrush {
namespace {

constexpr std::uint32_t back = 0x00FFC0C0;      // light blue
constexpr std::uint32_t linkPanel = 0x008080FF; // the panel behind the links
const QString comic = QStringLiteral("Comic Sans MS");

void centredLabel(toolkit::Label& label, toolkit::Rect box) {
    toolkit::placeTwips(label, box);
    label.setAlignment(Qt::AlignCenter);
}

} // namespace

frmAbout::frmAbout(match::PlayModel& play)
    : Label1(tr("Dorvanel's Puckrush Game")), Label3(QStringLiteral("\u00A9 2026 Dorvanel")),
      Label4(QStringLiteral("Yarrowmoot's LTD")), Shape1(toolkit::ShapeKind::Rectangle),
      Email(tr("E-Mail me:")), Emailme(tr("Send me an E-mail")), website(tr("My Website:")),
      Mywebsite(tr("Click here to visit my site")), ok(tr("OK")), play_(play) {
    // The design names, by which the code and the tests find the controls.
    const std::pair<QWidget*, const char*> names[] = {
        {&Label1, "Label1"},       {&Text1, "Text1"},     {&Label3, "Label3"},
        {&Label4, "Label4"},       {&Me, "Me"},           {&Shape1, "Shape1"},
        {&Email, "Email"},         {&Emailme, "Emailme"}, {&website, "website"},
        {&Mywebsite, "Mywebsite"}, {&ok, "ok"},
    };
    for (const auto& [control, name] : names)
        control->setObjectName(QString::fromLatin1(name));
    layOut();
    wire();
}

void frmAbout::layOut() {
    setWindowTitle(tr("About Dorvanel"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
    setWindowStyle({.controlBox = false, .showInTaskbar = false});
    setBackColor(back);
    setFont(toolkit::vbFont(QStringLiteral("MS Sans Serif"), 8.25)); // the windows' default font
    // The stored outer height leaves the bottom of the link panel and of OK
    // under the window's edge; the client area is made to hold them.
    setClientSizeTwips(7185 - toolkit::frameAllowanceX, 4815);
    setOuterPositionTwips(4005, 2685);
    setKeepsFocus(true);

    // Back to front: the link panel lies behind the two link labels.
    for (QWidget* control :
         std::initializer_list<QWidget*>{&Shape1, &Label1, &Text1, &Label3, &Label4, &Me, &Email,
                                         &Emailme, &website, &Mywebsite, &ok})
        control->setParent(client());

    centredLabel(Label1, {240, 360, 5175, 375});
    toolkit::setFont(Label1, comic, 14.25, true);
    toolkit::setBackColor(Label1, back);

    toolkit::placeTwips(Text1, 1680, 1080, 2175, 375);
    Text1.setText(tr("Version 4.37a"));
    Text1.setReadOnly(true);
    Text1.setAlignment(Qt::AlignCenter);
    toolkit::setFont(Text1, comic, 11.25, true);
    toolkit::setBackColor(Text1, 0x0080FFFF);
    toolkit::setForeColor(Text1, 0x000000C0);

    centredLabel(Label3, {360, 1680, 4575, 615});
    toolkit::setFont(Label3, comic, 18);
    toolkit::setBackColor(Label3, back);
    toolkit::setForeColor(Label3, 0x00FF0000);

    centredLabel(Label4, {360, 2280, 4575, 615});
    toolkit::setFont(Label4, comic, 18);
    toolkit::setBackColor(Label4, back);
    toolkit::setForeColor(Label4, 0x00800000);

    Me.setStretch(true);
    Me.setBorder(true);
    Me.setPicture(QStringLiteral(":/pictures/me.svg"));
    toolkit::placeTwips(Me, 5280, 840, 1755, 2280);

    toolkit::placeTwips(Shape1, 240, 3240, 4695, 1455);
    Shape1.setFillColor(linkPanel);

    for (auto* label : {&Email, &website}) {
        toolkit::setFont(*label, comic, 18, true);
        toolkit::setBackColor(*label, linkPanel);
        toolkit::setForeColor(*label, 0x00FF0000);
    }
    toolkit::placeTwips(Email, 600, 3360, 2055, 495);
    toolkit::placeTwips(website, 360, 3960, 2295, 495);

    toolkit::placeTwips(Emailme, 2760, 3480, 1935, 375);
    Emailme.setBackColor(0x0080C0FF);
    Emailme.setToolTip(tr("Send an E-mail to Me"));

    toolkit::placeTwips(Mywebsite, 2760, 4080, 1935, 375);
    Mywebsite.setBackColor(0x0000FF00);
    Mywebsite.setToolTip(tr("Click here to visit my site"));

    toolkit::placeTwips(ok, 5760, 4200, 975, 375);
    ok.setBackColor(0x00C0C0FF);
    setDefaultButton(&ok);
    setEscapeButton(&ok);
    // The version is read, not edited: Tab passes it by (a click still
    // selects it to copy), goes from link to link to OK, and the box opens
    // with the focus on OK, where Enter closes it.
    Text1.setFocusPolicy(Qt::ClickFocus);
    setTabOrder(&Emailme, &Mywebsite);
    setTabOrder(&Mywebsite, &ok);
    ok.setFocus();
}

void frmAbout::wire() {
    connect(&Me, &toolkit::Image::mouseMove, this, [] { PlaySoundFile(cues::slave); });
    connect(&Me, &toolkit::Image::click, this, [] { PlaySoundFile(cues::baz); });
    connect(&ok, &toolkit::CommandButton::mouseMove, this, [] { PlaySoundFile(cues::unfair); });
    connect(&ok, &toolkit::CommandButton::click, this, &frmAbout::okClick);
    const auto mail = [] { links::open(links::mail); };
    connect(&Emailme, &toolkit::CommandButton::click, this, mail);
    connect(&Email, &toolkit::Label::click, this, mail);
    connect(&Mywebsite, &toolkit::CommandButton::click, this, [] { links::open(links::website); });
}

// Opening the box halts the match for good: the tick stays off after OK.
void frmAbout::onLoad() {
    play_.aboutLoaded();
    PlaySoundFile(cues::ifart);
}

// OK's steps run on every close: a box the window manager closes (Alt+F4, or
// a close button it draws whatever the window asks) leaves the main window as
// OK does.
void frmAbout::onUnload() {
    play_.aboutOk();
}

void frmAbout::okClick() {
    unload();
}

} // namespace puckrush
