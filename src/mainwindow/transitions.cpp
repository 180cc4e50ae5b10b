// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of its meetings with the other windows: the named
// transitions the login dialog, the result windows and the about box run, and
// the settings keeper's choices, each made as the player would make it.
#include "mainwindow/form1.h"

#include "settings/store.h"
#include "toolkit/units/text.h"
#include "toolkit/units/twips.h"

#include <QAction>
#include <QMenu>

namespace puckrush {

// ---- the transitions other windows run

QString Form1::nickname() const {
    return cheese->text();
}

void Form1::showNickname(const QString& nickname) {
    cheese->setText(nickname);
}

void Form1::showPlayer(characters::Character who) {
    characters::showPlayer(portraits, who);
}

// The login dialog's Close found a character picked (the name test follows).
void Form1::loginClosed() {
    startme->show();
    entername->hide();
    Stopme->hide();
    List1->setEnabled(true);
    Names->setChecked(false);
    Help->setEnabled(true);
}

// A result window's Load: the tick stops, Start greys, the lists come back,
// and the flame marks the loser's portrait in the score box.
void Form1::matchOver(const match::Result& result) {
    startme->setEnabled(false);
    Names->setEnabled(true);
    Picture1->setEnabled(false);
    List1->setEnabled(true);
    Combo2->setEnabled(true);
    Timer1.setEnabled(false);
    const auto lost = match::loser(result.outcome);
    if (!lost)
        return;
    const characters::Place row =
        *lost == characters::Role::Player ? characters::mainPlayerRow : characters::mainOpponentRow;
    Flame(4).show();
    toolkit::moveTo(Flame(4), row.left, row.top, toolkit::centimetres);
}

// Ready for the next match: scores back to nought, Start back, the opponent
// list back in place of the opponent's name. Nothing to do while the game exits.
void Form1::resetScoreBox() {
    if (exiting)
        return;
    Scorered->setText(QString::number(0));
    Scoreblue->setText(QString::number(0));
    entername->hide();
    startme->show();
    startme->setEnabled(true);
    Computer->hide();
    Combo2->show();
}

// Opening the about box halts the match for good: the tick stays off after OK.
void Form1::aboutLoaded() {
    Timer1.setEnabled(false);
    recorder.matchInterrupted(resultNow(match::Outcome::Stopped));
    leavePlay();
}

void Form1::aboutOk() {
    if (exiting)
        return;
    startme->show();
    Stopme->hide();
    Picture1->setEnabled(false);
}

// ---- the stored choices

void Form1::chooseSoundCues(bool on) {
    SoundCues->setChecked(on);
}

// The Size menu's verdict: its item for `percent` is greyed when this window,
// with its options panel open, would not fit the screen at that size.
bool Form1::sizeFits(int percent) const {
    if (const auto* menu = findChild<QMenu*>(QStringLiteral("Size")))
        for (const QAction* item : menu->actions())
            if (item->data().toInt() == percent)
                return item->isEnabled();
    return false;
}

void Form1::chooseGames(int games) {
    List1->setText(QString::number(games));
}

void Form1::chooseColour(settings::ColourList list, std::string_view item) {
    toolkit::ComboBox* combo = list == settings::ColourList::Background ? Combo1
                               : list == settings::ColourList::Paddle   ? Combo3
                                                                        : Combo4;
    combo->setText(tr(std::string(item).c_str()));
}

void Form1::chooseOpponent(std::string_view entry) {
    Combo2->setText(toolkit::qstr(entry));
}

settings::Keeper& Form1::remember(const app::LaunchOptions& options) {
    auto* keeper = new settings::Keeper(*this, *this, settings::configPath(), options);
    connect(this, &Form1::opponentChosen, keeper, &settings::Keeper::opponentChosen);
    connect(this, &Form1::gamesChosen, keeper, &settings::Keeper::gamesChosen);
    connect(this, &Form1::colourChosen, keeper, &settings::Keeper::colourChosen);
    connect(this, &Form1::soundCuesSwitched, keeper, &settings::Keeper::soundCuesSwitched);
    connect(this, &Form1::loginOpening, keeper, &settings::Keeper::loginOpening);
    connect(this, &Form1::loginAccepted, keeper, &settings::Keeper::loginAccepted);
    return *keeper;
}

} // namespace puckrush
