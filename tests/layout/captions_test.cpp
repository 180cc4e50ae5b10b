// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts the windows are drawn with, bundled or the system's: each designed
// name resolves to its look-alike, and every caption fits its control on the
// main window (options panel included), the login dialog and the about box.
#include "about/frmabout.h"
#include "login/frmlogin.h"
#include "support/fit.h"
#include "support/main_window.h"
#include "toolkit/units/fonts.h"

#include <QFontInfo>
#include <QTest>

namespace pr = puckrush;
namespace tk = puckrush::toolkit;

class CaptionsTest : public QObject, private pr::testing::MainWindowFixture {
    Q_OBJECT

    static void verifyFits(const QWidget& window) {
        const QStringList faults = pr::testing::textsThatDoNotFit(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

  private slots:
    void initTestCase() { tk::registerBundledFonts(); }
    void init() { openMainWindow(); }
    void cleanup() { closeMainWindow(); }

    // A name the windows use resolves to its look-alike, not to whatever
    // fontconfig offers in its place; a system with the designed font itself
    // may use it.
    void designedNamesResolveToTheirLookAlikes_data() {
        QTest::addColumn<QString>("designed");
        QTest::addColumn<QString>("lookAlike");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        for (bool bold : {false, true}) {
            const QByteArray weight = bold ? " bold" : "";
            QTest::newRow("Comic Sans MS" + weight) << "Comic Sans MS" << "Comic Neue" << bold << false;
            QTest::newRow("MS Sans Serif" + weight) << "MS Sans Serif" << "Liberation Sans" << bold << false;
            QTest::newRow("Arial" + weight) << "Arial" << "Liberation Sans" << bold << false;
        }
        QTest::newRow("Comic Sans MS italic") << "Comic Sans MS" << "Comic Neue" << false << true;
        QTest::newRow("Arial italic") << "Arial" << "Liberation Sans" << false << true;
    }
    void designedNamesResolveToTheirLookAlikes() {
        QFETCH(QString, designed);
        QFETCH(QString, lookAlike);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const QFontInfo info(tk::vbFont(designed, 12, bold, italic));
        QVERIFY2(info.family() == lookAlike || info.family() == designed, qPrintable(info.family()));
        QCOMPARE(info.bold(), bold);
        QCOMPARE(info.italic(), italic);
    }

    void mainWindowCaptionsFit() {
        main->Gameset_Click(); // the options panel open
        verifyFits(*main);
    }

    void loginCaptionsFit() {
        main->entername_Click();
        QVERIFY(main->login.get());
        verifyFits(*main->login.get());
    }

    void aboutCaptionsFit() {
        main->About_Click();
        QVERIFY(main->aboutBox.get());
        verifyFits(*main->aboutBox.get());
    }
};

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"
