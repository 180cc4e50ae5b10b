// SPDX-License-Identifier: GPL-3.0-or-later
// The about box on a real main window: it halts a running match, OK (or
// Enter) leaves the Start button, its pictures answer the mouse with cues,
// the links go to the configured addresses, and it keeps the focus.
#include "about/frmabout.h"
#include "about/links.h"
#include "mainwindow/form1.h"
#include "sound/cues.h"
#include "sound/sound.h"

#include "support/layout.h"
#include "support/main_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

namespace pr = puckrush;
namespace tk = puckrush::toolkit;

namespace {

using Cues = std::vector<std::string>;

std::string s(std::string_view text) {
    return std::string(text);
}
QUrl url(std::string_view link) {
    return QUrl(QString::fromUtf8(link.data(), link.size()));
}

void moveMouseOver(QWidget& widget) {
    const QPointF at(3, 3);
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

} // namespace

class AboutTest : public QObject, private pr::testing::MainWindowFixture {
    Q_OBJECT

    std::vector<QUrl> opened;
    bool openerAccepts = true;

    pr::frmAbout& open() {
        main->About_Click();
        pr::frmAbout* box = main->aboutBox.get();
        Q_ASSERT(box);
        tk::activate(*box);
        (*sound)->clear();
        return *box;
    }
    const Cues& cues() { return (*sound)->cues(); }

  private slots:
    void init() {
        opened.clear();
        openerAccepts = true;
        pr::links::setOpener([this](const QUrl& link) {
            opened.push_back(link);
            return openerAccepts;
        });
        openMainWindow();
    }

    void cleanup() {
        closeMainWindow();
        pr::links::setOpener({});
    }

    // Every control inside the box, the links framed by their shape, no other overlap.
    void layoutHoldsTogether() {
        const QStringList faults = pr::testing::layoutFaults(open());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    void looks() {
        pr::frmAbout& box = open();
        QCOMPARE(box.windowTitle(), QStringLiteral("About Dorvanel"));
        QCOMPARE(box.Text1.text(), QStringLiteral("Version 4.37a"));
        QVERIFY(box.Text1.isReadOnly());
        QCOMPARE(box.Label4.text(), QStringLiteral("Yarrowmoot's LTD"));
        // No close button of its own, and not in the taskbar.
        QVERIFY(!(box.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(box.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    }

    // Opening during a match freezes it for good; OK leaves the Paused state.
    void haltsARunningMatch() {
        main->startme_Click();
        QVERIFY(main->Timer1.isEnabled());
        (*sound)->clear();
        main->About_Click();
        QCOMPARE(cues(), Cues{s(pr::cues::ifart)});
        pr::frmAbout& box = open();
        QVERIFY(!main->Timer1.isEnabled());
        const float x = main->engine.vars.puckx, y = main->engine.vars.pucky;
        // Whatever the opening left queued runs, and the match stays frozen.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!main->Timer1.isEnabled());
        QCOMPARE(main->Timer1.pump(), 0);
        QCOMPARE(main->engine.vars.puckx, x);
        QCOMPARE(main->engine.vars.pucky, y);

        QTest::mouseClick(&box.ok, Qt::LeftButton);
        QVERIFY(!main->aboutBox.isLoaded());
        QVERIFY(!main->startme->isHidden());
        QVERIFY(main->Stopme->isHidden());
        QVERIFY(!main->Picture1->isEnabled());
        QVERIFY(!main->Timer1.isEnabled());
        // The rest of the Playing state is left as it was.
        QVERIFY(!main->Computer->isHidden());
        QVERIFY(main->Combo2->isHidden());
        QVERIFY(!main->List1->isEnabled());
    }

    // Closed by the window manager during a match, the box leaves the main
    // window as OK does.
    void closedByTheWindowManagerLikeOk() {
        main->startme_Click();
        pr::frmAbout& box = open();
        QVERIFY(box.close());
        QVERIFY(!main->aboutBox.isLoaded());
        QVERIFY(!main->startme->isHidden());
        QVERIFY(main->Stopme->isHidden());
        QVERIFY(!main->Picture1->isEnabled());
        QVERIFY(!main->Timer1.isEnabled());
        QVERIFY(main->Combo2->isHidden());
    }

    void enterClosesLikeOk() {
        pr::frmAbout& box = open();
        QTest::keyClick(&box, Qt::Key_Return);
        QVERIFY(!main->aboutBox.isLoaded());
        QVERIFY(!main->startme->isHidden());
        QVERIFY(main->Stopme->isHidden());
    }

    void mouseCues_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<std::string>("cue");
        QTest::newRow("move over the picture") << "Me move" << s(pr::cues::slave);
        QTest::newRow("click the picture") << "Me click" << s(pr::cues::baz);
        QTest::newRow("move over OK") << "ok move" << s(pr::cues::unfair);
    }
    void mouseCues() {
        QFETCH(QString, action);
        QFETCH(std::string, cue);
        pr::frmAbout& box = open();
        if (action == "Me move") {
            moveMouseOver(box.Me);
            moveMouseOver(box.Me);
            QCOMPARE(cues(), (Cues{cue, cue})); // every move restarts it
        } else if (action == "Me click") {
            QTest::mouseClick(&box.Me, Qt::LeftButton);
            QVERIFY(!cues().empty());
            QCOMPARE(cues().back(), cue);
        } else {
            moveMouseOver(box.ok);
            QCOMPARE(cues(), Cues{cue});
        }
        QVERIFY(main->aboutBox.isLoaded());
    }

    // Both mail controls open the mail link, the button the web link; the
    // label beside it does nothing.
    void links() {
        pr::frmAbout& box = open();
        QTest::mouseClick(&box.Emailme, Qt::LeftButton);
        QTest::mouseClick(&box.Email, Qt::LeftButton);
        QTest::mouseClick(&box.Mywebsite, Qt::LeftButton);
        QTest::mouseClick(&box.website, Qt::LeftButton);
        const std::vector<QUrl> expected{url(pr::links::mail), url(pr::links::mail),
                                         url(pr::links::website)};
        QCOMPARE(opened, expected);
        QCOMPARE(opened.front().scheme(), QStringLiteral("mailto"));
        QCOMPARE(opened.back().scheme(), QStringLiteral("https"));
        QVERIFY(main->aboutBox.isLoaded());
    }

    // A link nothing can open is dropped without a message.
    void failedLinkIsQuiet() {
        openerAccepts = false;
        pr::frmAbout& box = open();
        const auto windowsBefore = QApplication::topLevelWidgets().size();
        QTest::mouseClick(&box.Mywebsite, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(opened.size(), std::size_t{1});
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
        QCOMPARE(tk::Form::activeForm(), &box);
    }

    void keepsTheFocus() {
        pr::frmAbout& box = open();
        tk::activate(*main);
        QCOMPARE(tk::Form::activeForm(), &box);
    }

    void exitWhileOpen() {
        open();
        main->Bye_Click();
        QVERIFY(!main->aboutBox.isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!main);
    }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
