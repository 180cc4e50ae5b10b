// SPDX-License-Identifier: GPL-3.0-or-later
// The designed windows draw the same under a dark system palette as under
// the default one: every control of the main window (options panel open, the
// opponent list dropped down) and of the login dialog, to the pixel.
#include "login/frmlogin.h"
#include "mainwindow/form1.h"
#include "support/main_window.h"
#include "toolkit/units/fonts.h"
#include "toolkit/windows/form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QTest>

using namespace puckrush;

namespace {

// A dark desktop's palette: light text on dark faces and fields.
QPalette darkPalette() {
    QPalette dark(QColor(0xee, 0xee, 0xee), QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return dark;
}

// How many pixels of two pictures of one window differ.
int differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

} // namespace

class PaletteTest : public QObject, private testing::MainWindowFixture {
    Q_OBJECT

    struct Pictures {
        QImage main, list, login;
    };

    // The designed parts: the main window's client area, its opponent list
    // dropped down, and the login dialog's client area.
    Pictures take() {
        Pictures p;
        frmLogin* dialog = main->login.get();
        toolkit::activate(*dialog);
        p.main = main->client()->grab().toImage();
        p.login = dialog->client()->grab().toImage();
        main->Combo2->showPopup();
        QAbstractItemView* list = main->Combo2->view();
        p.list = list->viewport()->grab().toImage();
        if (!list->isVisible())
            p.list = QImage(); // compared, so a list that did not open fails
        main->Combo2->hidePopup();
        return p;
    }

  private slots:
    void initTestCase() {
        toolkit::registerBundledFonts();
        QApplication::setCursorFlashTime(0); // the text box's caret does not blink
    }
    void init() {
        openMainWindow();
        main->showPlayer(characters::Character::Wilfo);
        main->Gameset_Click();
        main->entername_Click();
        QVERIFY(main->login.get());
    }
    void cleanup() {
        QApplication::setPalette(QPalette());
        closeMainWindow();
    }

    void designedControlsDrawTheSameUnderADarkPalette() {
        const Pictures light = take();
        QApplication::setPalette(darkPalette());
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x35, 0x35, 0x35));
        QCoreApplication::processEvents();
        const Pictures dark = take();
        QCOMPARE(differing(dark.main, light.main), 0);
        QVERIFY(!light.list.isNull());
        QCOMPARE(differing(dark.list, light.list), 0);
        QCOMPARE(differing(dark.login, light.login), 0);
        // The menu bar follows the system.
        QCOMPARE(main->menuWidget()->palette().color(QPalette::Window), QColor(0x35, 0x35, 0x35));
    }
};

QTEST_MAIN(PaletteTest)
#include "palette_test.moc"
