// SPDX-License-Identifier: GPL-3.0-or-later
// What one language writes, another reads: a player in German chooses a blue
// paddle and wins a match; the settings file and the records file hold the
// language-neutral words ("Blue", the cast name, "won"), and the game in
// French shows the same choice and the same record in French. And what no
// language changes: the characters' names, where the pictures' other titles
// are translated for screen readers.
#include "language/language.h"
#include "mainwindow/form1.h"
#include "records/recordswindow.h"
#include "records/store.h"
#include "settings/store.h"
#include "toolkit/controls/accessible.h"
#include "toolkit/units/text.h"

#include "support/main_window.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace pr = puckrush;
namespace rec = puckrush::records;
using pr::characters::Character;

namespace {

const QString translations = QStringLiteral(PUCKRUSH_TRANSLATIONS_DIR);

// The row of the Records window's ladder for an opponent, by its shown name.
int ladderRow(const QTableWidget& ladder, const QString& opponent) {
    for (int row = 0; row < ladder.rowCount(); ++row)
        if (ladder.item(row, 0) && ladder.item(row, 0)->text() == opponent)
            return row;
    return -1;
}

} // namespace

class AcrossLanguagesTest : public QObject, private pr::testing::MainWindowFixture {
    Q_OBJECT

    std::optional<QTemporaryDir> home;

    // The game as started in `language`: the stored choices applied, the records open.
    void startIn(const QString& language, std::optional<pr::language::Translators>& translators) {
        translators.emplace(language, translations);
        QVERIFY(translators->loaded());
        openMainWindow();
        main->remember({});
        main->recorder.open(rec::Store::defaultPath());
    }

    // The one value a query on the records file gives.
    static QString fromRecords(const QString& sql) {
        QString value;
        {
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
            db.setDatabaseName(rec::Store::defaultPath());
            if (db.open()) {
                QSqlQuery query(sql, db);
                if (query.next())
                    value = query.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
        return value;
    }

  private slots:
    void init() {
        home.emplace();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            qputenv(name, home->filePath(QString::fromLatin1(name)).toUtf8());
    }
    void cleanup() {
        closeMainWindow();
        home.reset();
    }

    void germanWritesFrenchReads() {
        std::optional<pr::language::Translators> translators;
        startIn(QStringLiteral("de"), translators);
        main->Combo3->setText(QStringLiteral("Blau"));
        QCOMPARE(main->Picture1->paddle1Color(), 0x00FF0000u);
        main->showPlayer(Character::Wilfo);
        main->Combo2->setText(QStringLiteral("Grandpa"));
        main->showNickname(QStringLiteral("Ada"));
        main->startme_Click();
        main->play.setScore(puckrush::engine::Side::Player, 3);
        main->play.endMatch(pr::engine::Result::Won);
        main->Bye_Click(); // waits for the record, saves the settings
        QTRY_VERIFY(!main);
        translators.reset();

        // Stored in no language.
        QFile settings(pr::settings::configPath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray stored = settings.readAll();
        QVERIFY2(stored.contains("paddle=\"Blue\""), stored.constData());
        QCOMPARE(fromRecords(QStringLiteral("SELECT result FROM matches")), QStringLiteral("won"));
        QCOMPARE(fromRecords(QStringLiteral("SELECT opponent FROM matches")),
                 QStringLiteral("Wilfo's Grandpa"));

        startIn(QStringLiteral("fr"), translators);
        QCOMPARE(main->Combo3->text(), QStringLiteral("Bleu"));
        QCOMPARE(main->Picture1->paddle1Color(), 0x00FF0000u);
        main->showNickname(QStringLiteral("Ada"));
        main->Records_Click();
        pr::RecordsWindow* records = main->recordsWindow.get();
        QVERIFY(records);
        QCOMPARE(records->windowTitle(), QStringLiteral("Palmarès"));
        QTRY_COMPARE(records->Totals[1]->text(), QStringLiteral("1")); // Victoires
        const int row = ladderRow(*records->Ladder, QStringLiteral("Wilfo's Grandpa"));
        QVERIFY(row >= 0);
        QCOMPARE(records->Ladder->item(row, 3)->text(), QStringLiteral("1")); // Vict.
    }

    // A picture of a character (or the game's icon) keeps its name in every
    // language; every other picture's title is translated.
    void picturesAreNamedInTheLanguageUnlessTheyAreNames() {
        QStringList names{QStringLiteral(":/pictures/icon.svg")};
        for (const pr::characters::CastMember& m : pr::characters::cast)
            names << pr::toolkit::qstr(m.picture);
        QStringList english;
        const QStringList pictures =
            QDir(QStringLiteral(":/pictures")).entryList({QStringLiteral("*.svg")});
        QVERIFY(pictures.size() > names.size());
        for (const QString& file : pictures)
            english << pr::toolkit::pictureName(QStringLiteral(":/pictures/") + file);
        const pr::language::Translators german(QStringLiteral("de"), translations);
        for (qsizetype i = 0; i < pictures.size(); ++i) {
            const QString resource = QStringLiteral(":/pictures/") + pictures[i];
            const QString shown = pr::toolkit::pictureName(resource);
            QVERIFY2(!english[i].isEmpty(), qPrintable(resource));
            if (names.contains(resource))
                QVERIFY2(shown == english[i], qPrintable(resource + QStringLiteral(": ") + shown));
            else
                QVERIFY2(shown != english[i],
                         qPrintable(resource + QStringLiteral(" stays ") + shown));
        }
    }
};

QTEST_MAIN(AcrossLanguagesTest)
#include "across_languages_test.moc"
