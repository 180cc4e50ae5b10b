// SPDX-License-Identifier: GPL-3.0-or-later
// Squares composed by hand hold the very pixels a painter gives: an opaque
// surface with premultiplied pictures laid over it (every alpha from clear to
// solid), inside, across and outside the square's edges.
#include "toolkit/controls/compose.h"

#include <QPainter>
#include <QTest>

using puckrush::toolkit::Composer;

namespace {

// A surface of many colours.
QImage surface() {
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    return image;
}

// A picture whose pixels run through every alpha and colour.
QImage sprite() {
    QImage image(20, 16, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 13 % 256, y * 17 % 256, 200, (x * 16 + y * 37) % 256));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class ComposeTest : public QObject {
    Q_OBJECT
  private slots:
    void theSamePixelsAsAPainter_data() {
        QTest::addColumn<QRect>("part");
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("second");
        QTest::newRow("inside") << QRect(10, 8, 30, 25) << QPoint(12, 10) << QPoint(15, 12);
        QTest::newRow("across the edges") << QRect(10, 8, 30, 25) << QPoint(2, 1) << QPoint(30, 25);
        QTest::newRow("one outside") << QRect(10, 8, 30, 25) << QPoint(45, 40) << QPoint(20, 9);
        QTest::newRow("part beyond the surface") << QRect(50, 40, 30, 25) << QPoint(52, 38)
                                                 << QPoint(40, 30);
    }

    void theSamePixelsAsAPainter() {
        QFETCH(QRect, part);
        QFETCH(QPoint, first);
        QFETCH(QPoint, second);
        const QImage under = surface();
        const QImage over = sprite();

        QImage painted = under;
        {
            QPainter painter(&painted);
            painter.drawImage(first, over);
            painter.drawImage(second, over);
        }
        Composer composer;
        composer.start(under, part);
        composer.lay(over, first);
        composer.lay(over, second);
        const QImage composed = composer.image();

        const QRect inside = part & under.rect();
        QCOMPARE(composed.size(), inside.size());
        QCOMPARE(composed, painted.copy(inside));
    }
};

QTEST_MAIN(ComposeTest)
#include "compose_test.moc"
