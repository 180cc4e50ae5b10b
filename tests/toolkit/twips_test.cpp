// SPDX-License-Identifier: GPL-3.0-or-later
// Twips, scales and colours: what is written comes back.
#include "toolkit/units/twips.h"

#include <QTest>
#include <QWidget>

namespace tk = puckrush::toolkit;

// Each slot checks one conversion of the twips helpers against a QWidget, and each _data slot
// feeds the test of the same name one row at a time.
class TwipsTest : public QObject {
    Q_OBJECT
  private slots:
    void placesRoundTripInEveryScale_data() {
        QTest::addColumn<double>("unitX");
        QTest::addColumn<double>("unitY");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("pixelX");
        QTest::addColumn<int>("pixelY");
        // At scale 1 a pixel is 15 twips here: 4080 / 15 = 272 and 4920 / 15 = 328.
        QTest::newRow("twips") << 1.0 << 1.0 << 4080.0 << 4920.0 << 272 << 328;
        QTest::newRow("centimetres") << 566.929 << 566.929 << 2.752 << 12.277 << 104 << 464;
        QTest::newRow("login grid") << 1.065024 << 1.692526 << 338.02 << 921.699 << 24 << 104;
        QTest::newRow("login square") << 1.065024 << 1.692526 << 338.02 << 1985.198 << 24 << 224;
        // Halves decide the pixel: 7.4 / 15 is about 0.49 and rounds to 0, while -7.6 / 15 is
        // about -0.51 and rounds to -1, yet the reads below still give back 7.4 and -7.6.
        QTest::newRow("fraction of a pixel") << 1.0 << 1.0 << 7.4 << -7.6 << 0 << -1;
    }
    void placesRoundTripInEveryScale() {
        QFETCH(double, unitX);
        QFETCH(double, unitY);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(int, pixelX);
        QFETCH(int, pixelY);
        const tk::Scale scale{unitX, unitY};
        QWidget parent;
        QWidget widget(&parent);
        tk::moveTo(widget, left, top, scale);
        QCOMPARE(widget.pos(), QPoint(pixelX, pixelY));
        QVERIFY(qAbs(tk::left(widget, scale) - left) < 1e-9);
        QVERIFY(qAbs(tk::top(widget, scale) - top) < 1e-9);
        // Setting one coordinate keeps the other as written.
        tk::setTop(widget, top + 10, scale);
        QVERIFY(qAbs(tk::left(widget, scale) - left) < 1e-9);
        QVERIFY(qAbs(tk::top(widget, scale) - (top + 10)) < 1e-9);
    }

    void aPlaceMovedBehindTheLayersBackIsReadFromThePixels() {
        QWidget widget;
        tk::moveTo(widget, 338.02, 921.699, tk::loginUnits);
        widget.move(10, 20);
        // Qt moved the widget itself, so the place written in login units no longer matches its
        // pixels, and the reads give twips from the pixels: 10 × 15 = 150 and 20 × 15 = 300.
        QCOMPARE(tk::left(widget), 150.0);
        QCOMPARE(tk::top(widget), 300.0);
    }

    void sizesAreWholePixels() {
        QWidget widget;
        tk::placeTwips(widget, 480, 120, 3495, 5775);
        // 480, 120, 3495 and 5775 twips divide by 15 into 32, 8, 233 and 385, so nothing is
        // rounded and the sizes read back exactly.
        QCOMPARE(widget.geometry(), QRect(32, 8, 233, 385));
        QCOMPARE(tk::widthTwips(widget), 3495.0);
        QCOMPARE(tk::heightTwips(widget), 5775.0);
    }

    void coloursAreBlueGreenRed() {
        // The low byte is red: 0x0080FFFF has red FF, green FF and blue 80.
        QCOMPARE(tk::fromBgr(0x0080FFFF), QColor(255, 255, 128));
        QCOMPARE(tk::fromBgr(0x00FF0000), QColor(0, 0, 255));
        QCOMPARE(tk::fromBgr(0x000000C0), QColor(192, 0, 0));
        QWidget widget;
        tk::setBackColor(widget, 0x0080C0FF);
        QCOMPARE(widget.palette().color(QPalette::Window), QColor(255, 192, 128));
        QVERIFY(widget.autoFillBackground());
        QCOMPARE(tk::backColor(widget), 0x0080C0FFu);
    }
};

QTEST_MAIN(TwipsTest)
#include "twips_test.moc"
