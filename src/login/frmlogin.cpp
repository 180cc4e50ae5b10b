// SPDX-License-Identifier: GPL-3.0-or-later
#include "login/frmlogin.h"

#include "sound/cues.h"
#include "sound/sound.h"

#include "toolkit/controls/accessible.h"
#include "toolkit/units/fonts.h"
#include "toolkit/units/text.h"
#include <QAction>

#include <QIcon>
#include <QMenu>

#include <utility>
#include <vector>

namespace puckrush {
namespace {

using characters::Character;
using characters::Role;

constexpr std::uint32_t back = 0x00FFC0C0; // light blue
constexpr std::uint32_t red = 0x000000FF;
constexpr std::uint32_t black = 0x00000000;
const QString comic = QStringLiteral("Comic Sans MS");

using toolkit::qstr;

void label(toolkit::Label& label, toolkit::Rect box, double points, bool bold = false) {
    toolkit::placeTwips(label, box);
    toolkit::setFont(label, comic, points, bold);
    toolkit::setBackColor(label, back);
}

void centred(toolkit::Label& label) {
    label.setAlignment(Qt::AlignCenter);
}

} // namespace

void NicknameBox::focusOutEvent(QFocusEvent* event) {
    const int start = selectionStart();
    const int length = static_cast<int>(selectedText().size());
    const bool cursorAtStart = cursorPosition() == start;
    toolkit::TextBox::focusOutEvent(event);
    if (length == 0 || hasSelectedText())
        return;
    if (cursorAtStart)
        setSelection(start + length, -length);
    else
        setSelection(start, length);
}

frmLogin::frmLogin(match::PlayModel& play)
    : Shape1(toolkit::ShapeKind::Rectangle, client()), Shape2(toolkit::ShapeKind::Square, client()),
      lblLabel0(tr("Nick Name:"), client()), txtUserName(client()),
      invalid(tr("*** Invalid User Name ***"), client()),
      invalid2(tr("Choose a character"), client()),
      Choose(tr("*** Choose a Character ***"), client()),
      Character_label(tr("Character"), client()), UName({}, client()), cmdOK(tr("Apply"), client()),
      CmdClose(tr("Close"), client()), play_(play) {
    lblLabels.add(0, lblLabel0);
    nameControls();
    layOut();
    layOutPicks();
    wire();
}

void frmLogin::nameControls() {
    const std::pair<QWidget*, const char*> names[] = {
        {&Shape1, "Shape1"},
        {&Shape2, "Shape2"},
        {&lblLabel0, "lblLabels(0)"},
        {&txtUserName, "txtUserName"},
        {&invalid, "invalid"},
        {&invalid2, "invalid2"},
        {&Choose, "Choose"},
        {&Character_label, "Character_label"},
        {&UName, "UName"},
        {&cmdOK, "cmdOK"},
        {&CmdClose, "CmdClose"},
    };
    for (const auto& [control, name] : names)
        control->setObjectName(QString::fromLatin1(name));
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i].setObjectName(QStringLiteral("Line%1").arg(i + 1));
}

void frmLogin::layOut() {
    setWindowTitle(tr("Login As"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
    setWindowStyle({.controlBox = true, .showInTaskbar = false});
    setBackColor(back);
    setFont(toolkit::vbFont(QStringLiteral("MS Sans Serif"), 8.25)); // the windows' default font
    setScale(toolkit::loginUnits);
    setClientSizeTwips(4230, 4035);
    // The stored place is that of the client area's corner.
    setOuterPositionTwips(5355 - toolkit::frameAllowanceX / 2,
                          3270 - (toolkit::frameAllowanceY - toolkit::frameAllowanceX / 2));
    setKeepsFocus(true);

    label(lblLabel0, {120, 240, 1560, 375}, 12);
    centred(lblLabel0);

    toolkit::placeTwips(txtUserName, 1680, 240, 1725, 345);
    // Change sets the limit again at every change; set from the start, it holds
    // a first paste, drop or text from assistive technology to it as well.
    txtUserName.setMaxLength(nicknameLength);
    toolkit::setFont(txtUserName, comic, 9.75);
    toolkit::nameAfter(txtUserName, lblLabel0);

    label(invalid, {600, 720, 2775, 255}, 9.75, true);
    centred(invalid);
    toolkit::setForeColor(invalid, red);
    invalid.hide();

    label(invalid2, {960, 1200, 2175, 255}, 9.75, true);
    centred(invalid2);
    toolkit::setBackColor(invalid2, 0x0080FFFF);
    toolkit::setForeColor(invalid2, black);
    toolkit::placeTwips(Shape1, 960, 1200, 2175, 255);
    Shape1.raise(); // the outline lies on the heading

    constexpr std::array<toolkit::Segment, 5> frame{{
        {240, 2760, 3960, 2760},  // Line1: bottom
        {240, 1320, 240, 2760},   // Line2: left
        {3960, 1320, 3960, 2760}, // Line3: right
        {240, 1320, 960, 1320},   // Line4: top, left of the heading
        {3120, 1320, 3960, 1320}, // Line5: top, right of the heading
    }};
    for (std::size_t i = 0; i < frame.size(); ++i) {
        lines[i].setParent(client());
        lines[i].setPoints(frame[i].x1, frame[i].y1, frame[i].x2, frame[i].y2);
    }

    label(Choose, {480, 2760, 3255, 255}, 9.75, true);
    centred(Choose);
    toolkit::setForeColor(Choose, red);
    Choose.hide();

    label(Character_label, {240, 3000, 975, 255}, 9);
    toolkit::setFont(Character_label, comic, 9, false, true);
    toolkit::setForeColor(Character_label, black);

    toolkit::placeTwips(Shape2, 240, 3240, 735, 735);
    Shape2.setFillColor(0x0000FFFF);
    Shape2.lower(); // the pick placed in it lies on top

    label(UName, {1080, 3480, 2175, 375}, 11.25, true);

    toolkit::placeTwips(cmdOK, 3360, 3480, 780, 390);
    cmdOK.setBackColor(0x0080C0FF);
    toolkit::placeTwips(CmdClose, 3360, 3480, 780, 390);
    CmdClose.setBackColor(0x0000FF00);
    CmdClose.hide();
    setDefaultButton(&CmdClose);
    // Escape leaves as the title bar's close button does: no test, no sound.
    setEscapeCloses();
}

void frmLogin::layOutPicks() {
    for (Character who : characters::pickOrder) {
        const characters::PlayerSide& side = *characters::member(who).player;
        auto* image = new toolkit::Image(client()); // owned by the client area
        image->setObjectName(characters::objectName(side.pick));
        image->setStretch(side.portrait.stretched);
        image->setPicture(qstr(characters::member(who).picture));
        toolkit::resizeTwips(*image, side.portrait.width, side.portrait.height);
        toolkit::moveTo(*image, side.grid.left, side.grid.top, scale());
        image->setToolTip(qstr(side.pickTooltip));
        toolkit::setShowsName(*image, qstr(characters::member(who).caption));
        image->setPressable(true);
        picks_[static_cast<std::size_t>(who)] = image;
        connect(image, &toolkit::Image::click, this, [this, who] { pick(who); });
    }
    // The keyboard's way through the dialog is its reading order: the
    // nickname, the two rows of picks, then Apply or Close; the arrows walk
    // the rows.
    constexpr std::size_t rowLength = characters::playerCount / 2;
    std::vector<std::vector<toolkit::Image*>> rows(2);
    QWidget* before = &txtUserName;
    for (std::size_t i = 0; i < characters::pickOrder.size(); ++i) {
        toolkit::Image* image = &pickImage(characters::pickOrder[i]);
        rows[i / rowLength].push_back(image);
        setTabOrder(before, image);
        before = image;
    }
    setTabOrder(before, &cmdOK);
    setTabOrder(&cmdOK, &CmdClose);
    new toolkit::ImageGrid(this, std::move(rows));
}

void frmLogin::wire() {
    txtUserName.setKeyPress([](int& keyAscii) {
        if (!nicknameKeyPasses(keyAscii))
            keyAscii = 0;
    });
    connect(&txtUserName, &toolkit::TextBox::change, this, &frmLogin::txtUserName_Change);
    connect(&cmdOK, &toolkit::CommandButton::click, this, &frmLogin::cmdOK_Click);
    connect(&CmdClose, &toolkit::CommandButton::click, this, &frmLogin::CmdClose_Click);
}

toolkit::Image& frmLogin::pickImage(Character who) const {
    return *picks_[static_cast<std::size_t>(who)];
}

void frmLogin::arrangePicks(std::optional<Character> picked) {
    for (Character who : characters::pickOrder) {
        const characters::Place place =
            who == picked ? characters::selectionSquare : characters::member(who).player->grid;
        toolkit::moveTo(pickImage(who), place.left, place.top, scale());
    }
}

// One routine for all 16 picks: the cast table says what each one shows and plays.
void frmLogin::pick(Character who) {
    if (const cues::Cue cue = characters::member(who).player->pickCue; !cue.empty())
        PlaySoundFile(cue);
    play_.setPick(who);
    arrangePicks(who);
}

void frmLogin::onLoad() {
    arrangePicks(play_.pick());
}

void frmLogin::onActivate() {
    txtUserName.setFocus();
    txtUserName.setText(play_.nickname());
    UName.setText(txtUserName.text());
    // A returning player's nickname is selected on opening: typing replaces it.
    if (!std::exchange(opened_, true))
        txtUserName.selectAll();
    if (const auto picked = play_.pick()) {
        const characters::Place square = characters::selectionSquare;
        toolkit::moveTo(pickImage(*picked), square.left, square.top, scale());
    }
}

void frmLogin::txtUserName_Change() {
    UName.setText(txtUserName.text());
    play_.setNickname(txtUserName.text());
    txtUserName.setMaxLength(nicknameLength);
}

void frmLogin::refuseName() {
    invalid.show();
    PlaySoundFile(cues::names);
}

void frmLogin::cmdOK_Click() {
    if (nicknameRefused(txtUserName.text())) {
        refuseName();
        return;
    }
    invalid.hide();
    CmdClose.show();
    cmdOK.hide();
}

// Two tests, one after the other: the main window gets its Start button when a
// character is picked, even if the name is then refused and the dialog stays.
void frmLogin::CmdClose_Click() {
    if (!play_.pick()) {
        Choose.show();
    } else {
        Choose.hide();
        play_.loginClosed();
    }
    if (nicknameRefused(txtUserName.text())) {
        refuseName();
        CmdClose.hide();
        cmdOK.show();
        return;
    }
    PlaySoundFile(cues::getReady);
    emit accepted();
    unload();
}

} // namespace puckrush
