// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/keeper.h"

#include "files/regularfile.h"
#include "settings/store.h"
#include "size/size.h"

#include <algorithm>
#include <utility>

namespace puckrush::settings {
namespace {

using characters::Role;

// Chooses an item only when it differs from the design, so a game with
// nothing stored runs no handler beyond those the windows' own Load runs.
template <class Choose>
void chooseUnlessDesign(std::string_view item, std::string_view design, Choose choose) {
    if (item != design)
        choose(item);
}

} // namespace

Keeper::Keeper(ChoiceWindow& main, QObject& owner, QString path, const app::LaunchOptions& options)
    : QObject(&owner), main_(main), path_(std::move(path)) {
    const Reading reading = read(path_);
    choices_ = reading.choices;
    unusable_ = !reading.bad.isEmpty();
    saved_ = reading.found && !unusable_;
    // No settings file at all (no home folder): nothing is ever saved.
    savingOff_ = reading.foreign || path_.isEmpty();
    if (savingOff_)
        qWarning("Puckrush: the settings file %s cannot be used: %s; the game starts from the "
                 "defaults, leaves it as it is and saves no settings this run",
                 qPrintable(path_), qPrintable(reading.bad.join(QStringLiteral(", "))));
    else if (unusable_)
        qWarning("Puckrush: the settings file %s is damaged (%s); the defaults stand in for "
                 "what is bad, and the file stays as it is until good values are saved, "
                 "which first copies it aside",
                 qPrintable(path_), qPrintable(reading.bad.join(QStringLiteral(", "))));
    applyAtStart(options);
    // A size chosen from the menu or by its keys; --size was applied before the keeper existed.
    connect(static_cast<size::Notifier*>(size::notifier()), &size::Notifier::changed, this,
            [this](int percent) {
                Choices next = choices_;
                next.sizePercent = percent;
                change(next);
            });
}

Keeper::~Keeper() {
    save(); // at exit, whatever is not yet on disk
}

void Keeper::applyAtStart(const app::LaunchOptions& options) {
    // First the cue switch, so a silenced game is silent from the start. --mute
    // is for this run only: the stored switch stays as it was.
    main_.chooseSoundCues(choices_.soundCues && !options.mute);
    // --size is for this run only. A stored size too large for this screen is
    // lowered for this run to the largest that fits, and stays stored for a
    // screen it fits.
    if (!options.sizePercent && choices_.sizePercent != size::current())
        size::applyFitting(
            choices_.sizePercent, [this](int percent) { return main_.sizeFits(percent); },
            "the stored");
    const Choices design;
    if (choices_.games != design.games)
        main_.chooseGames(choices_.games);
    if (choices_.replaysKept != design.replaysKept)
        main_.chooseReplaysKept(choices_.replaysKept);
    const auto colour = [this](ColourList list) {
        return [this, list](std::string_view item) { main_.chooseColour(list, item); };
    };
    chooseUnlessDesign(choices_.background, design.background, colour(ColourList::Background));
    chooseUnlessDesign(choices_.paddle, design.paddle, colour(ColourList::Paddle));
    chooseUnlessDesign(choices_.puck, design.puck, colour(ColourList::Puck));
    // Pobbin is left to the first activation, which chooses him.
    chooseUnlessDesign(characters::member(choices_.opponent).entry,
                       characters::member(design.opponent).entry,
                       [this](std::string_view entry) { main_.chooseOpponent(entry); });
}

void Keeper::opponentChosen(characters::Character who) {
    Choices next = choices_;
    next.opponent = who;
    change(next);
}

void Keeper::gamesChosen(int games) {
    if (std::ranges::find(matchLengths, games) == matchLengths.end())
        return;
    Choices next = choices_;
    next.games = games;
    change(next);
}

void Keeper::colourChosen(ColourList list, std::string_view item) {
    Choices next = choices_;
    (list == ColourList::Background ? next.background
     : list == ColourList::Paddle   ? next.paddle
                                    : next.puck) = item;
    change(next);
}

void Keeper::soundCuesSwitched(bool on) {
    Choices next = choices_;
    next.soundCues = on;
    change(next);
}

// The first login of a run, before anything is typed or picked, starts from
// the stored nickname and pick: the dialog fills its box from the name label
// and its selection square from the player portrait, as on every opening.
void Keeper::loginOpening() {
    if (std::exchange(offered_, true))
        return;
    if (!main_.nickname().isEmpty() || main_.pick())
        return;
    if (!choices_.nickname.isEmpty())
        main_.showNickname(choices_.nickname);
    if (choices_.pick)
        main_.showPlayer(*choices_.pick);
}

void Keeper::loginAccepted() {
    Choices next = choices_;
    if (const QString nickname = main_.nickname(); isGoodNickname(nickname))
        next.nickname = nickname;
    if (const auto picked = main_.pick())
        next.pick = picked;
    change(next);
}

void Keeper::change(Choices next) {
    if (next == choices_)
        return;
    choices_ = std::move(next);
    saved_ = false;
    save();
}

void Keeper::save() {
    if (saved_ || savingOff_)
        return;
    QString trouble;
    if (unusable_) {
        // The damaged file is the player's; a copy of it stays beside the new one.
        trouble = keepAside(path_);
        if (trouble.isEmpty())
            unusable_ = false;
        else
            trouble = QStringLiteral("the damaged file could not be kept aside (%1)").arg(trouble);
    }
    if (trouble.isEmpty())
        trouble = write(path_, choices_);
    if (trouble.isEmpty()) {
        saved_ = true;
        return;
    }
    if (!std::exchange(saveReported_, true))
        qWarning("Puckrush: the settings cannot be saved to %s: %s; the game goes on without "
                 "saving them",
                 qPrintable(path_), qPrintable(trouble));
    // Something other than a regular file came to stand there: leave it be.
    if (files::kindOf(path_) == files::Kind::Other)
        savingOff_ = true;
}

} // namespace puckrush::settings
