// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/resultwindow.h"

#include "mainwindow/form1.h"
#include "sound/sound.h"

#include "toolkit/fonts.h"

#include <QIcon>

#include <ranges>

namespace puckrush {
namespace {

using characters::Character;
using characters::ControlName;
using characters::Role;

constexpr double loadedWidth = 3960; // twips, both windows
constexpr double flameLeft = 2.752;  // centimetres, the main window's score box
const QString comic = QStringLiteral("Comic Sans MS");

QString qstr(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The main window's row that holds the loser's portrait, in centimetres.
double loserRowTop(Role loser) {
    return loser == Role::Player ? characters::mainPlayerRow.top : characters::mainOpponentRow.top;
}

void bigLabel(toolkit::Label& label, Box box, std::uint32_t back, std::uint32_t text) {
    toolkit::placeTwips(label, box.left, box.top, box.width, box.height);
    label.setAlignment(Qt::AlignCenter);
    toolkit::setFont(label, comic, 18);
    toolkit::setBackColor(label, back);
    toolkit::setForeColor(label, text);
}

// The window icon, rendered once for the whole run: a result window opens at
// the end of every match, and each new icon would render its sizes again.
const QIcon& resultIcon() {
    static const QIcon icon(QStringLiteral(":/pictures/icon.svg"));
    return icon;
}

} // namespace

ResultWindow::ResultWindow(Form1& main, const ResultDesign& design)
    : portraits(*client(), characters::PortraitWindow::Result, {0, design.portraitRowsShift}),
      Close(QStringLiteral("Close"), client()), Names({}, client()),
      Label1(qstr(design.result), client()), Blue(qstr(design.headline), client()), main_(main),
      design_(design) {
    // The design names, by which assistive technology knows a control that shows no caption.
    Close.setObjectName(QStringLiteral("Close"));
    Names.setObjectName(QStringLiteral("Names"));
    Label1.setObjectName(QStringLiteral("Label1"));
    Blue.setObjectName(QStringLiteral("Blue"));
    layOut();
    stack();
    connect(&Close, &toolkit::CommandButton::click, this, &ResultWindow::closeClick);
}

void ResultWindow::layOut() {
    setWindowTitle(qstr(design_.caption));
    setWindowIcon(resultIcon());
    setWindowStyle({.controlBox = true, .showInTaskbar = false});
    setBackColor(design_.back);
    setFont(toolkit::vbFont(QStringLiteral("MS Sans Serif"), 8.25)); // the windows' default font
    setOuterSizeTwips(design_.design.width, design_.design.height);
    setOuterPositionTwips(design_.design.left, design_.design.top);
    setKeepsFocus(true);

    toolkit::placeTwips(Close, 2880, 2160, 855, 375);
    toolkit::setFont(Close, comic, 12);
    bigLabel(Label1, {0, 1560, 3855, 615}, design_.back, 0x00FF0000);
    bigLabel(Blue, {0, 240, 3855, 615}, design_.back, 0x000000FF);
    bigLabel(Names, design_.names, design_.back, 0x0000FF00);

    for (const PictureSpec& spec : design_.pictures) {
        auto image = std::make_unique<toolkit::Image>(client());
        image->setObjectName(
            spec.control.index < 0
                ? qstr(spec.control.name)
                : QStringLiteral("%1(%2)").arg(qstr(spec.control.name)).arg(spec.control.index));
        image->setPicture(qstr(spec.resource));
        toolkit::moveTo(*image, spec.left, spec.top);
        image->setVisible(spec.shown);
        pictures_.push_back(std::move(image));
    }
    // Mr Vantry's opponent portrait is the one shown at design, out of sight.
    portraits.image(Character::MrVantry, Role::Opponent).show();
}

// The portraits were made first and lie at the back; the rest is raised from
// the back of the list to its front, so the flame lies over the loser's portrait.
void ResultWindow::stack() {
    for (const ControlName& name : std::views::reverse(design_.frontToBack)) {
        if (name.name == "Names")
            Names.raise();
        else if (name.name == "Label1")
            Label1.raise();
        else if (name.name == "Blue")
            Blue.raise();
        else if (toolkit::Image* image = picture(name))
            image->raise();
    }
    Close.raise();
}

toolkit::Image* ResultWindow::picture(ControlName control) const {
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        if (design_.pictures[i].control == control)
            return pictures_[i].get();
    return nullptr;
}

toolkit::Image& ResultWindow::flame() const {
    return *picture(design_.loserFlame);
}

void ResultWindow::onLoad() {
    setOuterSizeTwips(loadedWidth, design_.loadedHeight);
    main_.startme->setEnabled(false);
    main_.Names->setEnabled(true);
    Names.setText(main_.cheese->text());
    main_.Picture1->setEnabled(false);
    main_.List1->setEnabled(true);
    main_.Combo2->setEnabled(true);
    main_.Timer1.setEnabled(false);
    main_.recorder.matchEnded(design_.loser == Role::Opponent ? records::Outcome::Won
                                                              : records::Outcome::Lost);

    toolkit::Image& marker = main_.Flame(4);
    marker.show();
    toolkit::moveTo(marker, flameLeft, loserRowTop(design_.loser), toolkit::centimetres);

    const bool pobbinLost =
        characters::whoPlays(main_.portraits, design_.loser) == Character::Pobbin;
    PlaySoundFile(pobbinLost ? cues::killedPobbin : design_.usualCue);
}

void ResultWindow::onActivate() {
    characters::mirrorSides(main_.portraits, portraits);
}

// Ready for the next match: scores back to nought, Start back, the opponent
// list back in place of the opponent's name. Nothing to do while the game exits.
void ResultWindow::resetScoreBox() {
    if (main_.exiting)
        return;
    main_.Scorered->setText(QString::number(0));
    main_.Scoreblue->setText(QString::number(0));
    main_.entername->hide();
    main_.startme->show();
    main_.startme->setEnabled(true);
    main_.Computer->hide();
    main_.Combo2->show();
}

void ResultWindow::onUnload() {
    resetScoreBox();
}

void ResultWindow::closeClick() {
    resetScoreBox();
    unload();
}

} // namespace puckrush
