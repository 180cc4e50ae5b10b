// SPDX-License-Identifier: GPL-3.0-or-later
// The language the game speaks for the system's UI languages, and the
// translators of one language: the game's and Qt's own, installed while they
// live, English's plural forms included, and gone with them.
#include "language/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace lang = puckrush::language;

namespace {

const QString built = QStringLiteral(PUCKRUSH_TRANSLATIONS_DIR);

QString exported(int n) {
    return QCoreApplication::translate("puckrush::RecordsWindow", "%n match(es) written to %1.",
                                       nullptr, n);
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

  private slots:
    // A folder with German, Swiss German and French.
    void theFirstLanguageSpokenWins_data() {
        QTest::addColumn<QStringList>("ui");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("German, as Qt lists it") << QStringList{"de-DE", "de"} << "de";
        QTest::newRow("a locale name") << QStringList{"de_AT.UTF-8"} << "de";
        QTest::newRow("a modifier") << QStringList{"fr_BE@euro"} << "fr";
        QTest::newRow("the country's own first") << QStringList{"de-CH", "de"} << "de_CH";
        QTest::newRow("one not spoken, then one") << QStringList{"pt-BR", "pt", "fr-FR"} << "fr";
        QTest::newRow("English before German") << QStringList{"en-GB", "de-DE"} << "en";
        QTest::newRow("C") << QStringList{"C"} << "en";
        QTest::newRow("POSIX") << QStringList{"POSIX"} << "en";
        QTest::newRow("none spoken") << QStringList{"pt-BR", "ja"} << "en";
        QTest::newRow("nothing asked") << QStringList{} << "en";
    }
    void theFirstLanguageSpokenWins() {
        QFETCH(QStringList, ui);
        QFETCH(QString, spoken);
        QTemporaryDir folder;
        for (const char* name : {"puckrush_de.qm", "puckrush_de_CH.qm", "puckrush_fr.qm"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(lang::choose(ui, folder.path()), spoken);
    }

    // A folder under a translation's name is no translation.
    void onlyFilesCount() {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("puckrush_de.qm")));
        QCOMPARE(lang::choose({QStringLiteral("de-DE")}, folder.path()), QStringLiteral("en"));
    }

    void translatorsSpeakWhileTheyLive() {
        const QString source = QStringLiteral("Nick Name:");
        {
            const lang::Translators german(QStringLiteral("de"), built);
            QVERIFY(german.loaded());
            QCOMPARE(QCoreApplication::translate("puckrush::frmLogin", "Nick Name:"),
                     QStringLiteral("Spitzname:"));
            QCOMPARE(exported(5), QStringLiteral("5 Matches nach %1 geschrieben."));
            // Qt's own buttons speak German too.
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
        }
        QCOMPARE(QCoreApplication::translate("puckrush::frmLogin", "Nick Name:"), source);
        QCOMPARE(exported(5), QStringLiteral("5 match(es) written to %1."));
    }

    // English keeps its texts and takes only the plural forms.
    void englishCountsInWords() {
        const lang::Translators english(QStringLiteral("en"), built);
        QVERIFY(english.loaded());
        QCOMPARE(QCoreApplication::translate("puckrush::frmLogin", "Nick Name:"),
                 QStringLiteral("Nick Name:"));
        QCOMPARE(exported(1), QStringLiteral("1 match written to %1."));
        QCOMPARE(exported(5), QStringLiteral("5 matches written to %1."));
    }

    // A language without a file leaves the texts as written.
    void aMissingTranslationChangesNothing() {
        QTemporaryDir empty;
        const lang::Translators none(QStringLiteral("de"), empty.path());
        QVERIFY(!none.loaded());
        QCOMPARE(QCoreApplication::translate("puckrush::frmLogin", "Nick Name:"),
                 QStringLiteral("Nick Name:"));
    }
};

QTEST_GUILESS_MAIN(LanguageTest)
#include "language_test.moc"
