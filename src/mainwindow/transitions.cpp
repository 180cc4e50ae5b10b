// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of its meeting with the settings keeper: the stored
// choices, each made as the player would make it, and the login it offers.
#include "mainwindow/form1.h"

#include "settings/store.h"
#include "toolkit/units/text.h"
#include "toolkit/units/twips.h"

#include <QAction>
#include <QMenu>

namespace puckrush {

// ---- the login as the score box shows it

QString Form1::nickname() const {
    return play.nickname();
}

std::optional<characters::Character> Form1::pick() const {
    return play.pick();
}

void Form1::showNickname(const QString& nickname) {
    play.setNickname(nickname);
}

void Form1::showPlayer(characters::Character who) {
    play.setPick(who);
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

void Form1::chooseReplaysKept(int matches) {
    recorder.setReplayBudget(matches);
}

void Form1::chooseGames(int games) {
    List1->setText(QString::number(games));
}

void Form1::chooseColour(colours::ColourList list, std::string_view item) {
    toolkit::ComboBox* combo = list == colours::ColourList::Background ? Combo1
                               : list == colours::ColourList::Paddle   ? Combo3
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
