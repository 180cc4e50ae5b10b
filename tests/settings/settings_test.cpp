// SPDX-License-Identifier: GPL-3.0-or-later
// The remembered choices on the real main window, headless, with the settings
// folder in a temporary folder: what start-up applies and what a change or the
// exit saves, every kind of damaged file, saves that fail, what is not a
// regular file (a device, a FIFO, a socket, a folder, odd links), and the cue
// switch.
#include "app/commandline.h"
#include "cast/roster.h"
#include "login/frmlogin.h"
#include "mainwindow/form1.h"
#include "settings/keeper.h"
#include "settings/store.h"
#include "size/size.h"
#include "sound/cues.h"
#include "sound/sound.h"
#include "toolkit/units/text.h"
#include "toolkit/windows/form.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "support/captions.h"
#include "support/odd_files.h"
#include "support/screens.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

using namespace puckrush;
using characters::Character;
using characters::Role;
using Cues = std::vector<std::string>;
using testing::FifoRescue;
using testing::Made;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A file limit for this process: a write that passes it fails with EFBIG, as
// on a full disk, part way through.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
};

// A window for the keeper alone: it notes each choice made on it.
class FakeChoiceWindow final : public settings::ChoiceWindow {
  public:
    QStringList made;
    QString name;
    std::optional<Character> picked;

    void chooseSoundCues(bool on) override { made << QStringLiteral("cues %1").arg(on); }
    bool sizeFits(int) const override { return false; }
    void chooseGames(int games) override { made << QStringLiteral("games %1").arg(games); }
    void chooseReplaysKept(int matches) override {
        made << QStringLiteral("replays %1").arg(matches);
    }
    void chooseColour(colours::ColourList list, std::string_view item) override {
        made << QStringLiteral("colour %1 %2").arg(static_cast<int>(list)).arg(toolkit::qstr(item));
    }
    void chooseOpponent(std::string_view entry) override {
        made << QStringLiteral("opponent ") + toolkit::qstr(entry);
    }
    QString nickname() const override { return name; }
    std::optional<Character> pick() const override { return picked; }
    void showNickname(const QString& nickname) override { name = nickname; }
    void showPlayer(Character who) override { picked = who; }
};

const QRegularExpression damagedLine(QStringLiteral("^Puckrush: the settings file .* is damaged"));
const QRegularExpression cannotSaveLine(QStringLiteral("^Puckrush: the settings cannot be saved"));
const QRegularExpression cannotUseLine(QStringLiteral(
    "^Puckrush: the settings file .* cannot be used: it is .*, not a regular file; the game "
    "starts from the defaults, leaves it as it is and saves no settings this run$"));

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

    QString path; // the game's own settings file, under the temporary XDG_CONFIG_HOME
    QPointer<Form1> form;
    std::unique_ptr<ScopedRecordingSound> sound;

    // The game's start-up with this command line: --size, load, the settings,
    // show, activate.
    void start(app::LaunchOptions options = {}) {
        sound.reset(); // the last run's recorder first, which restores the real output
        sound = std::make_unique<ScopedRecordingSound>();
        if (options.sizePercent)
            size::apply(*options.sizePercent);
        form = new Form1(toolkit::TickDriver::Wake::Manual);
        form->load();
        form->remember(options);
        form->show();
        toolkit::activate(*form);
    }
    // Exit, as the menu does: the window and its keeper go.
    void exitGame() {
        if (form)
            form->Bye_Click();
        flushDeletes();
        QVERIFY(!form);
    }
    // Login, as the player presses it; the dialog activates as it would on a desktop.
    frmLogin* openLogin() {
        form->entername_Click();
        frmLogin* dialog = form->login.get();
        if (dialog)
            toolkit::activate(*dialog);
        return dialog;
    }
    settings::Keeper* keeper() const { return form->findChild<settings::Keeper*>(); }
    settings::Choices stored() const {
        const settings::Reading reading = settings::read(path);
        return reading.choices;
    }
    void clearFolder() {
        const QString folder = QFileInfo(path).absolutePath();
        if (QFileInfo(folder).isSymLink())
            QFile::remove(folder); // the link alone, never what it leads to
        else
            QDir(folder).removeRecursively();
    }

  private slots:
    void initTestCase() {
        path = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) +
               QStringLiteral("/puckrush/puckrush.conf");
        QCOMPARE(settings::configPath(), path);
    }
    void init() {
        clearFolder();
        // Each of these is said once a run at most: a second one fails the test.
        QTest::failOnWarning(damagedLine);
        QTest::failOnWarning(cannotSaveLine);
        QTest::failOnWarning(cannotUseLine);
    }
    // The keeper needs no main window: the stored choices that differ from the
    // design reach the window's choose operations, cues first and the opponent
    // last; the first login is offered once; what the window tells it is saved.
    void keeperWithoutTheMainWindow() {
        settings::Choices choices;
        choices.soundCues = false;
        choices.games = 7;
        choices.paddle = "Green";
        choices.opponent = Character::MrTuddle;
        choices.nickname = QStringLiteral("Ada");
        choices.pick = Character::Wilfo;
        choices.replaysKept = 40;
        QVERIFY(settings::write(path, choices).isEmpty());

        FakeChoiceWindow window;
        QObject owner;
        auto* keeper = new settings::Keeper(window, owner, path, {});
        QCOMPARE(window.made, (QStringList{"cues 0", "games 7", "replays 40", "colour 1 Green",
                                           "opponent Mr Tuddle"}));
        keeper->loginOpening();
        QCOMPARE(window.name, QStringLiteral("Ada"));
        QCOMPARE(window.picked, Character::Wilfo);
        window.name.clear();
        keeper->loginOpening();
        QVERIFY(window.name.isEmpty());

        keeper->gamesChosen(4); // no match length: not taken
        keeper->gamesChosen(9);
        keeper->colourChosen(colours::ColourList::Puck, "Orange");
        QCOMPARE(stored().games, 9);
        QCOMPARE(stored().puck, std::string_view("Orange"));
        QCOMPARE(stored().replaysKept, 40);
    }

    // Without a home folder there is no settings file: the keeper starts
    // from the defaults and saves nothing, anywhere, saying nothing more.
    void withoutAHomeNothingIsSaved() {
        const QByteArray home = qgetenv("HOME");
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qunsetenv("HOME");
        qputenv("XDG_CONFIG_HOME", "config");
        const QString none = settings::configPath();
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
        QCOMPARE(none, QString());

        QTemporaryDir here;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(here.path()));
        {
            FakeChoiceWindow window;
            QObject owner;
            auto* keeper = new settings::Keeper(window, owner, none, {});
            QCOMPARE(window.made, QStringList{"cues 1"}); // the defaults stand
            keeper->gamesChosen(9);
        }
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(
            QDir(here.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
    }

    void cleanup() {
        delete form.data();
        flushDeletes();
        sound.reset();
        setCuesOn(true);
        size::apply(100);
        clearFolder();
    }

    // ---- start-up and saving

    void nothingStoredStartsAsDesigned() {
        start();
        QCOMPARE(form->Combo2->text(), QStringLiteral("Pobbin"));
        QCOMPARE(form->Computer->text(), QStringLiteral("Pobbin"));
        QCOMPARE(form->cpu->value(), 50);
        QCOMPARE(form->List1->text(), QStringLiteral("3"));
        QCOMPARE(form->Combo1->text(), QStringLiteral("Light Yellow"));
        QCOMPARE(form->Picture1->paddle1Color(), 0x000000FFu);
        QCOMPARE(form->Picture1->puckColor(), 0x00C0C0C0u);
        QVERIFY(form->SoundCues->isChecked());
        QVERIFY(cuesOn());
        QCOMPARE((*sound)->cues(), (Cues{std::string(cues::pobbin)}));
        QVERIFY(form->entername->isVisible());
        QVERIFY(!form->startme->isVisible());
        QVERIFY2(!QFileInfo::exists(path), "nothing is written before a change or the exit");

        // The first login opens empty, as always.
        QVERIFY(openLogin());
        QCOMPARE(form->login->txtUserName.text(), QString());
        QVERIFY(!characters::shownCharacter(form->portraits, Role::Player));

        exitGame();
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(stored(), settings::Choices{});
    }

    void storedChoicesApplyAsIfChosen() {
        QVERIFY(writeFile(path, "[General]\nopponent=Grandpa\ngames=7\nbackground=Blue\n"
                                "paddle=Orange\npuck=White\nnickname=\"  Ada  \"\npick=Halvane\n"));
        const QByteArray before = readAll(path);
        start();
        // Through the handlers: the caption, the skill preset, the portrait, the cue.
        QCOMPARE(form->Computer->text(), QStringLiteral("Wilfo's Grandpa"));
        QCOMPARE(form->cpu->value(), 20);
        QCOMPARE(form->skill->text(), QStringLiteral("20"));
        QVERIFY(form->portraits.isShown(Character::Grandpa, Role::Opponent));
        QCOMPARE((*sound)->cues(), (Cues{std::string(cues::grandpa)}));
        QCOMPARE(form->List1->text(), QStringLiteral("7"));
        QCOMPARE(form->no->text(), QStringLiteral("7"));
        QCOMPARE(form->play.matchLength(), 7);
        QCOMPARE(toolkit::backColor(*form->client()), 0x00FF0000u);
        QCOMPARE(form->Sound2->palette().color(QPalette::WindowText), toolkit::fromBgr(0x00FFFFFF));
        QCOMPARE(form->Picture1->paddle1Color(), 0x0080C0FFu);
        QCOMPARE(form->Picture1->puckColor(), 0x00FFFFFFu);
        // Everything else as at every start: Login shown, no name, no pick.
        QVERIFY(form->entername->isVisible());
        QVERIFY(!form->startme->isVisible());
        QVERIFY(!form->Help->isEnabled());
        QCOMPARE(form->cheese->text(), QString());
        QVERIFY(!characters::shownCharacter(form->portraits, Role::Player));
        QVERIFY(!form->Free->value());
        QCOMPARE(readAll(path), before);

        // A returning player: the dialog opens with the name and the pick, and
        // Apply and Close are all it takes.
        (*sound)->clear();
        frmLogin* login = openLogin();
        QVERIFY(login);
        QCOMPARE(login->txtUserName.text(), QStringLiteral("  Ada  "));
        QCOMPARE(login->UName.text(), QStringLiteral("  Ada  "));
        QCOMPARE(form->cheese->text(), QStringLiteral("  Ada  "));
        QVERIFY(form->portraits.isShown(Character::Halvane, Role::Player));
        QCOMPARE(toolkit::left(login->pickImage(Character::Halvane), toolkit::loginUnits),
                 characters::selectionSquare.left);
        QCOMPARE(toolkit::top(login->pickImage(Character::Halvane), toolkit::loginUnits),
                 characters::selectionSquare.top);
        QCOMPARE((*sound)->cues(), (Cues{std::string(cues::beat)})); // no pick cue of its own
        login->cmdOK.click();
        login->CmdClose.click();
        flushDeletes();
        QVERIFY(!form->login.get());
        QVERIFY(form->startme->isVisible());
        QVERIFY(!form->entername->isVisible());

        // Only the first opening of a run offers the stored login.
        form->Names_Click();
        QVERIFY(form->login.get());
        toolkit::activate(*form->login.get());
        QCOMPARE(form->login->txtUserName.text(), QStringLiteral("  Ada  "));
        form->login->txtUserName.setText(QStringLiteral("Bo"));
        form->login->pick(Character::Wilfo);
        form->login->cmdOK.click();
        form->login->CmdClose.click();
        flushDeletes();
        QCOMPARE(stored().nickname, QStringLiteral("Bo"));
        QCOMPARE(stored().pick, std::optional{Character::Wilfo});
    }

    void eachChangeIsSavedAtOnce() {
        start();
        form->Combo2->setText(QStringLiteral("Mr Tuddle"));
        QCOMPARE(stored().opponent, Character::MrTuddle);
        form->List1->setEnabled(true);
        form->List1->setText(QStringLiteral("9"));
        QCOMPARE(stored().games, 9);
        form->Combo1->setText(QStringLiteral("Black"));
        form->Combo3->setText(QStringLiteral("Green"));
        form->Combo4->setText(QStringLiteral("Orange"));
        QCOMPARE(stored().background, std::string_view("Black"));
        QCOMPARE(stored().paddle, std::string_view("Green"));
        QCOMPARE(stored().puck, std::string_view("Orange"));
        form->SoundCues->trigger();
        QCOMPARE(stored().soundCues, false);

        // A typed colour name changes no colour, and none is stored.
        const QByteArray before = readAll(path);
        form->Combo3->lineEdit()->setText(QStringLiteral("Blue"));
        // Paddle Free is never remembered.
        form->Paddle_Click();
        QCOMPARE(form->Free->value(), 1);
        // A nickname only counts once Close takes it.
        QVERIFY(openLogin());
        form->login->txtUserName.setText(QStringLiteral("Cy"));
        form->login->pick(Character::Tobbo);
        form->login->close(); // the title bar
        flushDeletes();
        QCOMPARE(readAll(path), before);

        // The file reads back whole with QSettings itself.
        QSettings ini(path, QSettings::IniFormat);
        QCOMPARE(ini.value("opponent").toString(), QStringLiteral("Mr Tuddle"));
        QCOMPARE(ini.value("background").toString(), QStringLiteral("Black"));
        QVERIFY(!ini.contains("nickname"));
        QVERIFY(!ini.contains("Free"));

        // The next run starts from them.
        exitGame();
        start();
        QCOMPARE(form->Computer->text(), QStringLiteral("Mr Tuddle"));
        QCOMPARE(form->List1->text(), QStringLiteral("9"));
        QCOMPARE(form->Picture1->paddle1Color(), 0x0000FF00u);
        QVERIFY(!form->SoundCues->isChecked());
        QCOMPARE(form->Free->value(), 0);
    }

    // The test's screen (1600 x 1200) holds the main window with its panel open
    // at 150% but not at 200%.
    void sizeFromTheMenuIsStoredButNotFromTheCommandLine() {
        QVERIFY(writeFile(path, "[General]\nsize=150\n"));
        start();
        QCOMPARE(size::current(), 150);
        auto* menu = form->findChild<QMenu*>(QStringLiteral("Size"));
        QVERIFY(menu);
        QAction* item100 = menu->actions()[0];
        QCOMPARE(item100->text(), QStringLiteral("100%"));
        QVERIFY(menu->actions()[1]->isChecked());
        item100->trigger();
        QCOMPARE(size::current(), 100);
        QCOMPARE(stored().sizePercent, 100);
        QTest::keyClick(form.data(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(size::current(), 150);
        QCOMPARE(stored().sizePercent, 150);
        exitGame();

        // --size is for its run: it wins over the stored size and is not stored.
        start(app::LaunchOptions{.sizePercent = 100, .mute = false, .replayFile = {}});
        QCOMPARE(size::current(), 100);
        form->Combo2->setText(QStringLiteral("Yebb"));
        exitGame();
        QCOMPARE(stored().sizePercent, 150);
        QCOMPARE(stored().opponent, Character::Yebb);
    }

    void storedSizeTooLargeForTheScreenIsLoweredForTheRun() {
        QVERIFY(writeFile(path, "[General]\nsize=200\n"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("the stored size 200% does not fit this screen; "
                                                "1[05]0% for this run"));
        start();
        // The largest size that fits: it fits, the next larger does not.
        QVERIFY(size::current() < 200);
        QVERIFY(form->sizeFits(size::current()));
        QVERIFY(!form->sizeFits(size::current() + 50));
        form->Combo2->setText(QStringLiteral("Orvo"));
        exitGame();
        QCOMPARE(stored().sizePercent, 200); // for a larger screen
        QCOMPARE(stored().opponent, Character::Orvo);
    }

    // ---- damaged files

    void damagedFile_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("goodOpponent"); // a good value beside the bad ones survives

        const QByteArray good = "[General]\nopponent=Ruvik\n";
        QTest::newRow("size none of the five") << good + "size=175\n"
                                               << "Ruvik";
        QTest::newRow("size not a number") << good + "size=big\n"
                                           << "Ruvik";
        QTest::newRow("unknown colour") << good + "paddle=Purple\n"
                                        << "Ruvik";
        QTest::newRow("colour in other letter case") << good + "puck=grey\n"
                                                     << "Ruvik";
        QTest::newRow("background of another list") << good + "background=Orange\n"
                                                    << "Ruvik";
        QTest::newRow("match length") << good + "games=4\n"
                                      << "Ruvik";
        QTest::newRow("replays kept below none") << good + "replaysKept=-1\n"
                                                 << "Ruvik";
        QTest::newRow("replays kept past the most") << good + "replaysKept=100001\n"
                                                    << "Ruvik";
        QTest::newRow("unknown opponent")
            << QByteArray("[General]\nopponent=Wilfo's Grandpa\n") << "Pobbin";
        QTest::newRow("pick of no player") << good + "pick=Cow\n"
                                           << "Ruvik";
        QTest::newRow("nickname the filter refuses") << good + "nickname=Ada1\n"
                                                     << "Ruvik";
        QTest::newRow("nickname of 16 letters") << good + "nickname=Abcdefghijklmnop\n"
                                                << "Ruvik";
        QTest::newRow("nickname single blank") << good + "nickname=\" \"\n"
                                               << "Ruvik";
        QTest::newRow("nickname not ASCII") << good + "nickname=Zo\xc3\xab\n"
                                            << "Ruvik";
        QTest::newRow("cue switch") << good + "soundCues=maybe\n"
                                    << "Ruvik";
        QTest::newRow("a list for a value") << good + "paddle=Red,Blue\n"
                                            << "Ruvik";
        QTest::newRow("a variant for a value")
            << good + "games=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x3)\n"
            << "Ruvik";
        QTest::newRow("unknown key") << good + "volume=11\n"
                                     << "Ruvik";
        QTest::newRow("another group") << good + "[Window]\nsize=200\n"
                                       << "Ruvik";
        QTest::newRow("no INI at all") << QByteArray("opponent Ruvik\n{{{\n") << "Pobbin";
        QByteArray garbage;
        for (int i = 0; i < 600; ++i)
            garbage += char((i * 97 + 13) % 256);
        QTest::newRow("binary garbage") << garbage << "Pobbin";
        QTest::newRow("garbage after good lines") << good + garbage << "Pobbin";
        QTest::newRow("not UTF-8") << good + "nickname=Zo\xeb\n"
                                   << "Pobbin";
        QTest::newRow("far too large") << good + QByteArray(200000, '#') << "Pobbin";
    }

    void damagedFile() {
        QFETCH(QByteArray, text);
        QFETCH(QString, goodOpponent);
        QVERIFY(writeFile(path, text));

        QTest::ignoreMessage(QtWarningMsg, damagedLine); // one line, and only one
        start();
        QCOMPARE(form->Combo2->text(), goodOpponent);
        QCOMPARE(form->Computer->text(), goodOpponent);
        // Every bad value gives its default.
        QCOMPARE(form->List1->text(), QStringLiteral("3"));
        QCOMPARE(form->Combo1->text(), QStringLiteral("Light Yellow"));
        QCOMPARE(form->Picture1->paddle1Color(), 0x000000FFu);
        QCOMPARE(form->Picture1->puckColor(), 0x00C0C0C0u);
        QVERIFY(form->SoundCues->isChecked());
        QVERIFY(openLogin());
        QCOMPARE(form->login->txtUserName.text(), QString());
        QVERIFY(!characters::shownCharacter(form->portraits, Role::Player));
        form->login.unload();
        flushDeletes();
        QCOMPARE(readAll(path), text); // left as it is

        // The next save writes good values and keeps the damaged file aside.
        form->Combo4->setText(QStringLiteral("Yellow"));
        QCOMPARE(readAll(path + QStringLiteral(".bad")), text);
        const settings::Reading reading = settings::read(path);
        QVERIFY2(reading.bad.isEmpty(), qPrintable(reading.bad.join(", ")));
        QCOMPARE(reading.choices.puck, std::string_view("Yellow"));
        QCOMPARE(reading.choices.opponent, *characters::findEntry(goodOpponent.toStdString()));
    }

    // ---- what is not a regular file

    // Anything but a regular file under the file's name: one line, the
    // defaults, nothing saved, nothing made beside it, the thing itself left
    // exactly as it was, and Exit ends the game at once.
    void notARegularFile_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("linked"); // the file is a link to it
        QTest::newRow("FIFO") << "fifo" << false;
        QTest::newRow("link to a FIFO") << "fifo" << true;
        QTest::newRow("character device") << "device" << false;
        QTest::newRow("link to a character device") << "device" << true;
        QTest::newRow("socket") << "socket" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("link to a folder") << "folder" << true;
        QTest::newRow("link that leads nowhere") << "nothing" << true;
        QTest::newRow("link in a loop") << "loop" << true;
    }
    void notARegularFile() {
        QFETCH(QString, what);
        QFETCH(bool, linked);
        const QDir folder(QFileInfo(path).absolutePath());
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const QString thing = linked ? folder.filePath(QStringLiteral("elsewhere")) : path;
        if (what == QLatin1String("loop")) {
            QVERIFY(QFile::link(path, thing) && QFile::link(thing, path));
        } else if (what != QLatin1String("nothing")) {
            const Made made = testing::makeOdd(what, thing);
            if (made == Made::NeedsRoot)
                QSKIP("making a device node needs root");
            QCOMPARE(made, Made::Done);
        }
        if (linked && what != QLatin1String("loop"))
            QVERIFY(QFile::link(thing, path));
        const QString before = testing::snapshot(path);
        const QStringList entries =
            folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden);

        FifoRescue rescue(what == QLatin1String("fifo") ? thing : QString());
        QTest::ignoreMessage(QtWarningMsg, cannotUseLine);
        start();
        QCOMPARE(form->Computer->text(), QStringLiteral("Pobbin"));
        form->Combo2->setText(QStringLiteral("Cow")); // a change, not saved
        QCOMPARE(form->Computer->text(), QStringLiteral("Cow"));
        exitGame();

        QVERIFY2(!rescue.rescued(), "the game waited on the FIFO");
        QCOMPARE(testing::snapshot(path), before);
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden), entries);
    }

    // A file kept elsewhere and linked into place (as dotfile managers do) is
    // read and replaced where it lives; the link stays a link.
    void linkToARegularFileIsFollowed() {
        const QString kept =
            QFileInfo(path).absolutePath() + QStringLiteral("/dotfiles/puckrush.conf");
        QVERIFY(writeFile(kept, "[General]\nopponent=Orvo\n"));
        QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::link(kept, path));
        start();
        QCOMPARE(form->Computer->text(), QStringLiteral("Orvo"));
        form->Combo2->setText(QStringLiteral("Nubb"));
        exitGame();
        QCOMPARE(QFileInfo(path).symLinkTarget(), kept);
        QCOMPARE(settings::read(kept).choices.opponent, Character::Nubb);
        QCOMPARE(QFile::permissions(kept),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(QDir(QFileInfo(kept).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("puckrush.conf")});
    }

    // Run as root, the game never writes through a link into another user's
    // file or folder: it says so once, starts from the defaults and leaves the
    // decoy (contents, owner, inode, folder) exactly as it was.
    void linkToAnotherUsersFileIsRefused_data() {
        QTest::addColumn<bool>("folderLinked"); // the settings folder is the link
        QTest::addColumn<bool>("decoyFile");    // the decoy folder holds a puckrush.conf
        QTest::newRow("file linked") << false << true;
        QTest::newRow("folder linked, file in it") << true << true;
        QTest::newRow("folder linked, empty") << true << false;
    }
    void linkToAnotherUsersFileIsRefused() {
        QFETCH(bool, folderLinked);
        QFETCH(bool, decoyFile);
        constexpr uid_t other = 65534;
        if (::geteuid() == other)
            QSKIP("the test runs as the decoy's owner");
        QTemporaryDir decoys;
        QVERIFY(decoys.isValid());
        const QString decoyFolder = decoys.filePath(QStringLiteral("theirs"));
        QVERIFY(QDir().mkpath(decoyFolder));
        const QString decoy = decoyFolder + QStringLiteral("/puckrush.conf");
        if (decoyFile)
            QVERIFY(writeFile(decoy, "[General]\nopponent=Orvo\n"));
        const QByteArray folderName = QFile::encodeName(decoyFolder);
        const QByteArray decoyName = QFile::encodeName(decoy);
        if (::chown(folderName.constData(), other, other) != 0 ||
            (decoyFile && ::chown(decoyName.constData(), other, other) != 0))
            QSKIP("giving the decoy to another user needs root");

        const QString settingsFolder = QFileInfo(path).absolutePath();
        if (folderLinked) {
            QVERIFY(QDir().mkpath(QFileInfo(settingsFolder).absolutePath()));
            QVERIFY(QFile::link(decoyFolder, settingsFolder));
        } else {
            QVERIFY(QDir().mkpath(settingsFolder));
            QVERIFY(QFile::link(decoy, path));
        }
        const QString before = testing::snapshot(decoy);
        const QStringList entries = QDir(decoyFolder).entryList(QDir::AllEntries | QDir::Hidden);

        QTest::ignoreMessage(QtWarningMsg, cannotUseLine);
        start();
        QCOMPARE(form->Computer->text(), QStringLiteral("Pobbin"));
        form->Combo2->setText(QStringLiteral("Cow")); // a change, not saved
        exitGame();

        QCOMPARE(testing::snapshot(decoy), before);
        QCOMPARE(QDir(decoyFolder).entryList(QDir::AllEntries | QDir::Hidden), entries);
        if (decoyFile) {
            struct stat status {};
            QCOMPARE(::stat(decoyName.constData(), &status), 0);
            QCOMPARE(status.st_uid, other);
            QFile file(decoy);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("[General]\nopponent=Orvo\n"));
        }
    }

    void damagedFilesAreKeptAsideUnderFreeNames() {
        QVERIFY(writeFile(path + QStringLiteral(".bad"), "older"));
        QVERIFY(writeFile(path, "games=2"));
        QTest::ignoreMessage(QtWarningMsg, damagedLine);
        start();
        exitGame(); // the exit saves too
        QCOMPARE(readAll(path + QStringLiteral(".bad")), QByteArray("older"));
        QCOMPARE(readAll(path + QStringLiteral(".bad.2")), QByteArray("games=2"));
        QVERIFY(settings::read(path).bad.isEmpty());
    }

    // ---- saves that fail

    void saveFailingMidwayKeepsTheOldFile() {
        start();
        form->Combo2->setText(QStringLiteral("Satan"));
        const QByteArray before = readAll(path);
        QVERIFY(before.contains("Satan"));
        {
            // Room for a few bytes of the new file, then the "disk" is full.
            FileSizeLimit limit(20);
            QTest::ignoreMessage(QtWarningMsg, cannotSaveLine);
            form->Combo2->setText(QStringLiteral("Death"));
            form->Combo2->setText(QStringLiteral("Kitty")); // reported once a run
        }
        QCOMPARE(readAll(path), before);
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
                 QStringList{QStringLiteral("puckrush.conf")}); // no half-written file left
        QVERIFY(!keeper()->saved());

        // With room again, the exit saves what was chosen meanwhile.
        exitGame();
        QCOMPARE(stored().opponent, Character::Kitty);
    }

    void folderThatCannotBeWritten_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("folder cannot be made") << "file in the way";
    }

    void folderThatCannotBeWritten() {
        QFETCH(QString, how);
        const QString folder = QFileInfo(path).absolutePath();
        if (how == QLatin1String("read-only")) {
            QVERIFY(writeFile(path, "[General]\nopponent=Orvo\n"));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            if (QFile probe(folder + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("this user writes into read-only folders (root)");
            }
        } else {
            QVERIFY(writeFile(folder, "a file where the folder should be"));
        }
        start();
        QTest::ignoreMessage(QtWarningMsg, cannotSaveLine);
        form->Combo2->setText(QStringLiteral("Nubb"));
        QCOMPARE(form->Computer->text(), QStringLiteral("Nubb")); // the game goes on
        exitGame();
        if (how == QLatin1String("read-only")) {
            QCOMPARE(stored().opponent, Character::Orvo);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else {
            QVERIFY(QFileInfo(folder).isFile());
            QFile::remove(folder);
        }
    }

    // ---- the cue switch

    void switchSilencesCuesAndBeeps() {
        auto playRally = [this] {
            (*sound)->clear();
            form->startme_Click();
            for (int i = 0; i < 400; ++i)
                form->Timer1_Timer();
            form->Stopme_Click();
            return std::pair{(*sound)->cues().size(), (*sound)->beeps()};
        };
        start();
        const auto [cuesOn, beepsOn] = playRally();
        QVERIFY(cuesOn > 0);
        QVERIFY(beepsOn > 0);

        QCOMPARE(puckrush::testing::caption(form->SoundCues), QStringLiteral("Sound Cues"));
        QCOMPARE(form->SoundCues->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
        QTest::keyClick(form.data(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(!form->SoundCues->isChecked());
        QVERIFY(!puckrush::cuesOn());
        const auto [cuesOff, beepsOff] = playRally();
        QCOMPARE(cuesOff, std::size_t{0});
        QCOMPARE(beepsOff, 0);
        (*sound)->clear();
        QVERIFY(openLogin()); // every window goes through the one routine
        form->login->pick(Character::Satan);
        form->login.unload();
        flushDeletes();
        QCOMPARE((*sound)->cues(), Cues{});

        toolkit::activate(*form);
        QTest::keyClick(form.data(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(form->SoundCues->isChecked());
        const auto [cuesAgain, beepsAgain] = playRally();
        QCOMPARE(cuesAgain, cuesOn);
        QCOMPARE(beepsAgain, beepsOn);
    }

    void muteIsForOneRun() {
        start(app::LaunchOptions{.sizePercent = std::nullopt, .mute = true, .replayFile = {}});
        QVERIFY(!form->SoundCues->isChecked());
        QVERIFY(!cuesOn());
        QCOMPARE((*sound)->cues(), Cues{}); // not even the opponent's cue at start
        exitGame();
        QCOMPARE(stored().soundCues, true);

        // A switch stored off stays off; the item stands after "Options" in its menu.
        QVERIFY(writeFile(path, "[General]\nsoundCues=false\nopponent=Cow\n"));
        start();
        QVERIFY(!form->SoundCues->isChecked());
        QCOMPARE((*sound)->cues(), Cues{});
        const QList<QAction*> options = form->menus()->actions()[1]->menu()->actions();
        QVERIFY(options.indexOf(form->SoundCues) > options.indexOf(form->Gameset));
    }
};

int main(int argc, char** argv) {
    // Settings go to a folder of the test's own, never to the real home.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    // A screen on which 150% fits and 200% does not.
    if (!testing::useScreens(home, {{"test", QRect(0, 0, 1600, 1200)}}))
        return 1;
    std::signal(SIGPIPE, SIG_IGN); // a FIFO's reader gone is an error to see, not an end
    QApplication app(argc, argv);
    SettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "settings_test.moc"
