// SPDX-License-Identifier: GPL-3.0-or-later
// Every window in every language at every size: each caption, label, button,
// combo entry, menu title, column heading and chart text fits its control in
// its font, and no control lies over a label's text (the result windows'
// headline between their pictures); the texts the table paints (the Pause
// card) fit the card, and the card the table. The records hold the widest
// lines the Records window lists kept replays in. A text that does not fit is
// shortened in its translation; the windows keep their design. The run has
// one large screen, so every size draws every window whole.
#include "app/commandline.h"
#include "language/language.h"
#include "records/store.h"
#include "size/size.h"
#include "support/fit.h"
#include "support/main_window.h"
#include "support/screens.h"
#include "toolkit/units/fonts.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace pr = puckrush;

namespace {

const QString translations = QStringLiteral(PUCKRUSH_TRANSLATIONS_DIR);

// The languages with a translation in the build, English among them.
QStringList languages() {
    QStringList found;
    for (const QString& file : QDir(translations).entryList({QStringLiteral("puckrush_*.qm")}))
        found << file.mid(9).chopped(3);
    return found;
}

// Kept matches against the longest captions, stopped with Paddle Free, in the
// month whose name is the longest in some language: one this year and one
// of another year, which the list shows in two formats.
void keepWidestReplays() {
    pr::records::Store store(pr::records::Store::defaultPath());
    const int year = QDate::currentDate().year();
    for (const auto& [opponent, ended] :
         {std::pair{"Grumbolt as Zorgan", QDateTime(QDate(year, 9, 28), QTime(22, 58))},
          std::pair{"Wilfo's Grandpa", QDateTime(QDate(year - 1, 9, 28), QTime(22, 58))}}) {
        auto replay = std::make_shared<pr::replay::Recording>();
        replay->final = {8, 8};
        store.add({.started = ended.toUTC().toString(Qt::ISODate),
                   .ended = ended.toUTC().toString(Qt::ISODate),
                   .nickname = QStringLiteral("Ada"),
                   .pick = QStringLiteral("Wilfo"),
                   .opponent = QString::fromLatin1(opponent),
                   .paddleFree = true,
                   .games = 9,
                   .player = 8,
                   .computer = 8,
                   .result = pr::match::Outcome::Stopped,
                   .replay = std::move(replay)});
    }
}

} // namespace

class FitTest : public QObject, private pr::testing::MainWindowFixture {
    Q_OBJECT

    // The windows of the game as they are opened, with the faults of each.
    QStringList faultsOfEveryWindow() {
        QStringList faults;
        const auto measure = [&faults](const QWidget* window, const QString& name) {
            if (!window) {
                faults << name + QStringLiteral(" did not open");
                return;
            }
            for (const QString& fault : pr::testing::textsThatDoNotFit(*window))
                faults << name + QStringLiteral(": ") + fault;
        };
        main->Gameset_Click(); // the options panel open
        measure(main, QStringLiteral("main window"));
        faults << pauseCardFaults();
        main->entername_Click();
        measure(main->login.get(), QStringLiteral("login"));
        main->About_Click();
        measure(main->aboutBox.get(), QStringLiteral("about box"));
        pr::match::Result result;
        result.outcome = pr::match::Outcome::Won;
        measure(&main->win.show(main->play, result), QStringLiteral("won"));
        result.outcome = pr::match::Outcome::Lost;
        measure(&main->lose.show(main->play, result), QStringLiteral("lost"));
        main->recorder.open(pr::records::Store::defaultPath());
        if (!QTest::qWaitFor([this] { return main->recorder.store()->opened(); }, 10'000))
            faults << QStringLiteral("the records did not open");
        main->Records_Click();
        if (pr::RecordsWindow* records = main->recordsWindow.get()) {
            if (records->Replays.count() != 2)
                faults << QStringLiteral("records: the kept replays are not listed");
            // The chart lays out once shown.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            measure(records, QStringLiteral("records"));
        } else {
            faults << QStringLiteral("records did not open");
        }
        return faults;
    }

    // The Pause card, with either hint: each text within the card's margins
    // in its font (the hint wraps at words), and the card within the table.
    QStringList pauseCardFaults() {
        QStringList faults;
        for (const auto hint :
             {pr::TableView::PauseHint::PlayOn, pr::TableView::PauseHint::RecordsCover}) {
            main->Picture1->setPauseHint(hint);
            faults << pauseCardFaultsNow();
        }
        main->Picture1->setPauseHint(pr::TableView::PauseHint::PlayOn);
        return faults;
    }
    QStringList pauseCardFaultsNow() {
        QStringList faults;
        const pr::TableView::PauseCard card = main->Picture1->pauseCard();
        const auto fits = [&](const QFont& font, const QString& text, bool wraps) {
            if (const QString why = pr::testing::overflowIn(
                    font, QRectF(0, 0, card.room.width(), main->Picture1->height()), text, wraps);
                !why.isEmpty())
                faults << QStringLiteral("Pause card \"%1\": %2").arg(text, why);
        };
        fits(card.titleFont, card.title, false);
        fits(card.hintFont, card.hint, true);
        if (!QRectF(main->Picture1->rect()).contains(card.card))
            faults << QStringLiteral("Pause card: larger than the table");
        return faults;
    }

  private slots:
    void initTestCase() {
        pr::toolkit::registerBundledFonts();
        // English and the four languages at least.
        const QStringList found = languages();
        for (const char* language : {"en", "de", "fr", "es", "it"})
            QVERIFY2(found.contains(QLatin1String(language)), language);
        keepWidestReplays();
    }
    void cleanup() {
        closeMainWindow();
        pr::size::apply(100);
    }

    void everyTextFitsItsControl_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("percent");
        for (const QString& language : languages())
            for (const int percent : pr::app::sizePercents)
                QTest::addRow("%s %d%%", qPrintable(language), percent) << language << percent;
    }
    void everyTextFitsItsControl() {
        QFETCH(QString, language);
        QFETCH(int, percent);
        const pr::language::Translators translators(language, translations);
        QVERIFY(translators.loaded());
        pr::size::apply(percent);
        openMainWindow();
        // The windows speak the language (English shows its own captions).
        if (language != QLatin1String("en"))
            QVERIFY2(main->startme->text() != QLatin1String("Start") ||
                         main->Sound2->text() != QLatin1String("Options"),
                     "the main window is not translated");
        const QStringList faults = faultsOfEveryWindow();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
    }
};

int main(int argc, char* argv[]) {
    // Settings and data stay in a scratch folder; the one screen is set large.
    QTemporaryDir home;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        qputenv(name, home.path().toLocal8Bit());
    if (!pr::testing::useScreens(home, {{"large", QRect(0, 0, 3840, 2400)}}))
        return 1;
    QApplication app(argc, argv);
    FitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fit_test.moc"
