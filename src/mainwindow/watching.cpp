// SPDX-License-Identifier: GPL-3.0-or-later
// The main window while a replay is watched: the replay bar in the skill
// row's place, Close in the button place, the File menu's replay items, and
// replay files opened and saved.
#include "mainwindow/form1.h"

#include "toolkit/units/text.h"
#include "toolkit/units/twips.h"
#include "toolkit/windows/filedialog.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QMessageBox>
#include <QSignalBlocker>

#include <cstdio>

namespace puckrush {

namespace {

const QString replayFilter() {
    return Form1::tr("Puckrush replays (*.puckrush)");
}

QString sentenceFor(replay::Verdict verdict) {
    switch (verdict) {
    case replay::Verdict::OtherEngine:
        return Form1::tr("This replay was made by a version of Puckrush that plays differently, "
                         "so it cannot be shown here.");
    case replay::Verdict::OtherScore:
        return Form1::tr("This replay does not come out as the match it recorded, so it is not "
                         "shown.");
    case replay::Verdict::Plays:
        break;
    }
    return {};
}

// A file name for a replay: who played whom, when.
QString suggestedName(const replay::Header& header) {
    QString name = QStringLiteral("%1-%2-%3")
                       .arg(toolkit::qstr(header.nickname), toolkit::qstr(header.opponent),
                            toolkit::qstr(header.date).left(16));
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != u'-')
            c = u'-';
    return name + QStringLiteral(".puckrush");
}

} // namespace

// ---- the File menu's replay items

void Form1::OpenReplay_Click() {
    const QString path = askReplayToOpen();
    if (!path.isEmpty())
        openReplayFile(path);
}

void Form1::openReplayFile(const QString& path) {
    replayFiles.read(path);
}

void Form1::replayRead(const QString& path, const std::optional<replay::ReplayFile>& file,
                       const QString& why) {
    if (!file) {
        // What is wrong with it goes to stderr, as the game's other file troubles.
        std::fprintf(stderr, "puckrush: %s: %s\n", qPrintable(path), qPrintable(why));
        tellReplayProblem(
            tr("%1 is not a replay Puckrush can show.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    watchReplay(*file);
}

void Form1::SaveReplay_Click() {
    if (!play.watching())
        return;
    const replay::ReplayFile file{play.watchedHeader(), play.watched().recording()};
    const QString path =
        askReplayToSave(QDir(toolkit::startFolder()).filePath(suggestedName(file.header)));
    if (!path.isEmpty())
        replayFiles.save(path, file);
}

// ---- watching

bool Form1::watchReplay(const replay::ReplayFile& file) {
    // A result window, the login or the about box closes as its own button
    // closes it, so the flow is where it would be after.
    win.unload();
    lose.unload();
    login.unload();
    aboutBox.unload();
    const replay::Verdict verdict = play.watch(file);
    if (verdict != replay::Verdict::Plays) {
        tellReplayProblem(sentenceFor(verdict));
        return false;
    }
    return true;
}

void Form1::watchAgain(const match::Result& result) {
    if (!result.replay)
        return;
    const replay::Header header{
        .engine = result.replay->engine,
        .nickname = play.nickname().toStdString(),
        .opponent = std::string(characters::member(result.opponent).caption),
        .date = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()};
    watchReplay({header, *result.replay});
}

void Form1::CloseReplay_Click() {
    play.endWatch();
}

// The replay shown or closed: the pieces jump to where it (or the match it
// put aside) has them, and the focus goes to the bar, or back to the button place.
void Form1::watchingChanged(bool on) {
    if (on) {
        Bar->setMatch(play.watched().length(), play.watchedGoals());
    } else {
        // The opponent list shows the opponent chosen before, as it was.
        const QSignalBlocker quiet(Combo2);
        Combo2->setText(toolkit::qstr(characters::member(play.opponent()).entry));
    }
    loop.placed();
    showPlay();
    if (on)
        Bar->PlayPause.setFocus(Qt::OtherFocusReason);
    else if (QWidget* place = startme->isVisible()  ? startme
                              : Stopme->isVisible() ? Stopme
                                                    : entername;
             place->isVisible() && place->isEnabled())
        place->setFocus(Qt::OtherFocusReason);
}

// While watching, the bar and Close take the place of the skill row and of
// Login, Start and Stop; the options that would change the match are held.
void Form1::showWatching(const match::Shown& shown) {
    const bool watching = shown.watching;
    if (watching) {
        Bar->show(play.watched().tick(), play.watchPlaying(), play.watchSpeed());
        Bar->raise();
    }
    Bar->setVisible(watching);
    CloseReplay->setVisible(watching);
    CPUSkill->setVisible(!watching);
    cpu->setVisible(!watching);
    Free->setEnabled(!watching);
    SaveReplay->setEnabled(watching);
}

void Form1::wireReplays() {
    askReplayToOpen = [this] {
        return toolkit::askOpenFileName(*this, tr("Open Replay"), toolkit::startFolder(),
                                        replayFilter());
    };
    askReplayToSave = [this](const QString& suggested) {
        return toolkit::askSaveFileName(*this, tr("Save Replay"), suggested, replayFilter());
    };
    tellReplayProblem = [this](const QString& sentence) {
        auto* box = new QMessageBox(QMessageBox::Information, tr("Replay"), sentence,
                                    QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("ReplayProblem"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
    connect(OpenReplay, &QAction::triggered, this, &Form1::OpenReplay_Click);
    connect(SaveReplay, &QAction::triggered, this, &Form1::SaveReplay_Click);
    connect(CloseReplay, &toolkit::CommandButton::click, this, &Form1::CloseReplay_Click);
    connect(&play, &match::PlayModel::watchingChanged, this, &Form1::watchingChanged);
    connect(&play, &match::PlayModel::watchMoved, this, [this] { loop.placed(); });
    connect(&replayFiles, &ReplayFiles::readDone, this, &Form1::replayRead);
    connect(&replayFiles, &ReplayFiles::saveDone, this,
            [this](const QString& path, const QString& why) {
                if (!why.isEmpty())
                    tellReplayProblem(tr("The replay could not be saved as %1: %2.")
                                          .arg(QDir::toNativeSeparators(path), why));
            });
    connect(Bar, &ReplayBar::playPressed, &play, &match::PlayModel::playWatch);
    connect(Bar, &ReplayBar::stepPressed, &play, &match::PlayModel::stepWatch);
    connect(Bar, &ReplayBar::speedChosen, &play, &match::PlayModel::setWatchSpeed);
    connect(Bar, &ReplayBar::sought, &play, &match::PlayModel::seekWatch);
}

} // namespace puckrush
