#include "settings/keeper.h"

#include "files/regularfile.h"
#include "mainwindow/form1.h"
#include "settings/store.h"
#include "size/size.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <utility>

namespace puckrush::settings {
namespace {

using characters::Role;

QString qstr(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Sets a list's text only when it differs from the design, so a game with
// nothing stored runs exactly the handlers it always ran.
template <class List> void choose(List& list, std::string_view item, std::string_view design) {
    if (item != design)
        list.setText(qstr(item));
}

// The Size menu's verdict: its item for `percent` is greyed when the main
// window, with its options panel open, would not fit the screen at that size.
bool sizeFits(const Form1& main, int percent) {
    if (const auto* menu = main.findChild<QMenu*>(QStringLiteral("Size")))
        for (const QAction* item : menu->actions())
            if (item->data().toInt() == percent)
                return item->isEnabled();
    return false;
}

} // namespace

Keeper::Keeper(Form1& main, QString path, const app::LaunchOptions& options)
    : QObject(&main), main_(main), path_(std::move(path)) {
    const Reading reading = read(path_);
    choices_ = reading.choices;
    unusable_ = !reading.bad.isEmpty();
    saved_ = reading.found && !unusable_;
    savingOff_ = reading.foreign;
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
    watch();
}

Keeper::~Keeper() {
    save(); // at exit, whatever is not yet on disk
}

void Keeper::applyAtStart(const app::LaunchOptions& options) {
    // First the cue switch, so a silenced game is silent from the start. --mute
    // is for this run only: the stored switch stays as it was.
    main_.SoundCues->setChecked(choices_.soundCues && !options.mute);
    // --size is for this run only. A stored size too large for this screen
    // waits, still stored, for a screen it fits.
    if (!options.sizePercent && choices_.sizePercent != size::current() &&
        sizeFits(main_, choices_.sizePercent))
        size::apply(choices_.sizePercent);
    const Choices design;
    if (choices_.games != design.games)
        main_.List1->setText(QString::number(choices_.games));
    choose(*main_.Combo1, choices_.background, design.background);
    choose(*main_.Combo3, choices_.paddle, design.paddle);
    choose(*main_.Combo4, choices_.puck, design.puck);
    // Pobbin is left to the first activation, which has always chosen him.
    choose(*main_.Combo2, characters::member(choices_.opponent).entry,
           characters::member(design.opponent).entry);
}

void Keeper::watch() {
    connect(main_.Combo2, &toolkit::ComboBox::click, this, [this] {
        if (const auto who = characters::findEntry(main_.Combo2->text().toStdString())) {
            Choices next = choices_;
            next.opponent = *who;
            change(next);
        }
    });
    connect(main_.List1, &toolkit::ListBox::click, this, [this] {
        bool ok = false;
        const int games = main_.List1->text().toInt(&ok);
        if (ok && std::ranges::find(matchLengths, games) != matchLengths.end()) {
            Choices next = choices_;
            next.games = games;
            change(next);
        }
    });
    auto colour = [this](toolkit::ComboBox* combo, const auto& table,
                         std::string_view Choices::*field) {
        connect(combo, &toolkit::ComboBox::click, this, [this, combo, &table, field] {
            if (const auto row = colours::find(table, combo->text().toStdString())) {
                Choices next = choices_;
                next.*field = row->item;
                change(next);
            }
        });
    };
    colour(main_.Combo1, colours::background, &Choices::background);
    colour(main_.Combo3, colours::paddle, &Choices::paddle);
    colour(main_.Combo4, colours::puck, &Choices::puck);
    // The player's own switching; --mute switches by code and is not stored.
    connect(main_.SoundCues, &QAction::triggered, this, [this](bool on) {
        Choices next = choices_;
        next.soundCues = on;
        change(next);
    });
    // A size chosen from the menu or by its keys; --size was applied before the keeper existed.
    connect(static_cast<size::Notifier*>(size::notifier()), &size::Notifier::changed, this,
            [this](int percent) {
                Choices next = choices_;
                next.sizePercent = percent;
                change(next);
            });
    connect(&main_, &Form1::loginOpening, this, &Keeper::offerStoredLogin);
    connect(&main_, &Form1::loginAccepted, this, &Keeper::loginAccepted);
}

// The first login of a run, before anything is typed or picked, starts from
// the stored nickname and pick: the dialog fills its box from the name label
// and its selection square from the player portrait, as on every opening.
void Keeper::offerStoredLogin() {
    if (std::exchange(offered_, true))
        return;
    if (!main_.cheese->text().isEmpty() || characters::whoPlays(main_.portraits, Role::Player))
        return;
    if (!choices_.nickname.isEmpty())
        main_.cheese->setText(choices_.nickname);
    if (choices_.pick)
        characters::showPlayer(main_.portraits, *choices_.pick);
}

void Keeper::loginAccepted() {
    Choices next = choices_;
    if (const QString nickname = main_.cheese->text(); isGoodNickname(nickname))
        next.nickname = nickname;
    if (const auto picked = characters::whoPlays(main_.portraits, Role::Player))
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

Keeper& remember(Form1& main, const app::LaunchOptions& options) {
    return *new Keeper(main, configPath(), options);
}

} // namespace puckrush::settings
