// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/resultwindow.h"

#include "sound/sound.h"

#include "toolkit/units/fonts.h"
#include "toolkit/units/text.h"

#include <QIcon>

#include <ranges>

namespace puckrush {
namespace {

using characters::Character;
using characters::ControlName;
using characters::Role;

// Only the height differs between the two windows, coming from each design's loadedHeight.
constexpr double loadedWidth = 3960; // twips, both windows
const QString comic = QStringLiteral("Comic Sans MS");

using toolkit::qstr;

// All three big labels share this look, centred 18-point Comic Sans on the window's back colour;
// only the box and text colour differ.
void bigLabel(toolkit::Label& label, toolkit::Rect box, std::uint32_t back, std::uint32_t text) {
    toolkit::placeTwips(label, box);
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

// design_ is declared after the controls and so is set after them, which is why their initialisers
// call resultDesign() themselves; portraits is the first member, made before the other controls.
ResultWindow::ResultWindow(match::PlayModel& play, const match::Result& result)
    : portraits(*client(), characters::PortraitWindow::Result,
                {0, resultDesign(result.outcome).portraitRowsShift}),
      Close(tr("Close"), client()), WatchAgain(tr("Watch again"), client()), Names({}, client()),
      Label1(tr(resultDesign(result.outcome).result.data()), client()),
      Blue(tr(resultDesign(result.outcome).headline.data()), client()), play_(play),
      result_(result), design_(resultDesign(result.outcome)) {
    // The design names, by which the code and the tests find the controls.
    Close.setObjectName(QStringLiteral("Close"));
    Names.setObjectName(QStringLiteral("Names"));
    Label1.setObjectName(QStringLiteral("Label1"));
    Blue.setObjectName(QStringLiteral("Blue"));
    // layOut() must run first: stack() raises the pictures that layOut() creates.
    layOut();
    stack();
    connect(&Close, &toolkit::CommandButton::click, this, &ResultWindow::closeClick);
    // The result is copied before closeClick() unloads the window, so the signal carries a value
    // of its own.
    connect(&WatchAgain, &toolkit::CommandButton::click, this, [this] {
        const match::Result result = result_;
        closeClick();
        emit watchAgainPressed(result);
    });
}

void ResultWindow::layOut() {
    setWindowTitle(tr(design_.caption.data()));
    setWindowIcon(resultIcon());
    setWindowStyle({.controlBox = true, .showInTaskbar = false});
    setBackColor(design_.back);
    setFont(toolkit::vbFont(QStringLiteral("MS Sans Serif"), 8.25)); // the windows' default font
    setOuterSizeTwips(design_.design.width, design_.design.height);
    setOuterPositionTwips(design_.design.left, design_.design.top);
    setKeepsFocus(true);

    toolkit::placeTwips(Close, 2880, 2160, 855, 375);
    toolkit::setFont(Close, comic, 12);
    setEscapeButton(&Close);
    WatchAgain.setObjectName(QStringLiteral("WatchAgain"));
    toolkit::placeTwips(WatchAgain, 240, 2160, 2520, 375);
    toolkit::setFont(WatchAgain, comic, 12);
    WatchAgain.setToolTip(tr("Watch the match again on the table"));
    // Shown only when the result carries a replay to watch.
    WatchAgain.setVisible(result_.replay != nullptr);
    bigLabel(Label1, {0, 1560, 3855, 615}, design_.back, 0x00FF0000);
    bigLabel(Blue, {0, 240, 3855, 615}, design_.back, 0x000000FF);
    bigLabel(Names, design_.names, design_.back, 0x0000FF00);

    // One image per spec, in the design's order, so pictures_[i] matches design_.pictures[i];
    // picture() relies on this.
    for (const PictureSpec& spec : design_.pictures) {
        auto image = std::make_unique<toolkit::Image>(client());
        image->setObjectName(characters::objectName(spec.control));
        image->setPicture(qstr(spec.resource));
        toolkit::moveTo(*image, spec.place.left, spec.place.top);
        image->setVisible(spec.shown);
        pictures_.push_back(std::move(image));
    }
    // Mr Vantry's opponent portrait is the one shown at design, out of sight.
    portraits.image(Character::MrVantry, Role::Opponent).show();
}

// The portraits were made first and lie at the back; the rest is raised from
// the back of the list to its front, so the flame lies over the loser's portrait.
void ResultWindow::stack() {
    // A name that is neither a label nor one of this design's pictures is passed over.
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
    // Raised last, so the buttons lie in front of every label and picture.
    Close.raise();
    WatchAgain.raise();
    setTabOrder(&Close, &WatchAgain);
}

toolkit::Image* ResultWindow::picture(ControlName control) const {
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        if (design_.pictures[i].control == control)
            return pictures_[i].get();
    return nullptr;
}

toolkit::Image& ResultWindow::flame() const {
    // loserFlame must name one of the design's pictures, or picture() gives null.
    return *picture(design_.loserFlame);
}

void ResultWindow::onLoad() {
    // From its stored size to the loaded one, e.g. 3960 by 3075 twips for the lost-match design.
    setOuterSizeTwips(loadedWidth, design_.loadedHeight);
    Names.setText(play_.nickname());
    play_.matchOver(result_);
    // With no loser, no character is chosen and the design's usual cue plays; otherwise the loser
    // is the player's pick or the opponent, by role.
    const auto lost = match::loser(result_.outcome);
    const std::optional<Character> loser = !lost                   ? std::nullopt
                                           : *lost == Role::Player ? play_.pick()
                                                                   : play_.opponent();
    // When the losing character is Pobbin, its own cue takes the place of the design's cue.
    const bool pobbinLost = loser == Character::Pobbin;
    PlaySoundFile(pobbinLost ? cues::killedPobbin : design_.usualCue);
}

void ResultWindow::onActivate() {
    // Runs on each activation, so the portraits follow the model's current pick and opponent.
    characters::showSides(portraits, play_.pick(), play_.opponent());
}

void ResultWindow::onUnload() {
    // Whichever way the window unloads, the score box is reset; closeClick() also resets it before
    // unloading.
    play_.resetScoreBox();
}

void ResultWindow::closeClick() {
    play_.resetScoreBox();
    unload();
}

} // namespace puckrush
