// SPDX-License-Identifier: GPL-3.0-or-later
// The table and the mouse pointer, on a screen scaled twice (every logical
// pixel two device pixels): the player's paddle drawn under the pointer at
// 150%, and the table's crosshair shown when Start enables the table under a
// pointer that does not move.
#include "mainwindow/form1.h"
#include "support/main_window.h"
#include "toolkit/controls/cursors.h"
#include "toolkit/units/fonts.h"
#include "toolkit/units/twips.h"
#include "toolkit/windows/zoom.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <memory>
#include <optional>

using namespace puckrush;

namespace {

// The centre of the red pixels of the player's paddle within `radius` device
// pixels of `near`, in device pixels of the picture.
std::optional<QPointF> redCentre(const QImage& picture, QPointF near, int radius) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = int(near.y()) - radius; y <= int(near.y()) + radius; ++y)
        for (int x = int(near.x()) - radius; x <= int(near.x()) + radius; ++x) {
            if (!picture.valid(x, y))
                continue;
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90) {
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
        }
    if (n < 100)
        return std::nullopt;
    return QPointF(sx / n, sy / n);
}

} // namespace

class PointerTest : public QObject {
    Q_OBJECT

    QPointer<Form1> form;
    std::unique_ptr<ScopedRecordingSound> sound;

    void loginAndStart() {
        form->showPlayer(characters::Character::Wilfo);
        form->play.loginClosed();
        form->startme_Click();
    }

  private slots:
    void initTestCase() {
        toolkit::registerBundledFonts();
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }
    void init() {
        sound = std::make_unique<ScopedRecordingSound>();
        form = testing::openMainWindow();
    }
    void cleanup() {
        delete form.data();
        sound.reset();
        toolkit::setZoom(1);
    }

    // Across the player's half of the table, at every device pixel step, the
    // paddle's centre (7.5 twips right of and below the pointer by design)
    // is drawn within half a device pixel of where the pointer is.
    void thePaddleIsDrawnUnderThePointerAt150PerCent() {
        toolkit::setZoom(1.5);
        loginAndStart();
        // No ticks: the puck stays where the serve put it, off the paddle.
        form->Timer1.setEnabled(false);
        TableView& table = *form->Picture1;
        const double ratio = table.devicePixelRatioF();
        const double devicePerTwip = 1.5 / toolkit::designTwipsPerPixel * ratio;
        double worst = 0;
        const int width = int(table.width() * ratio), height = int(table.height() * ratio);
        // The whole paddle inside the table, so none of it is cut off.
        for (int dx = 40; dx < width - 60; dx += 37)
            for (int dy = height * 5 / 8; dy < height - 60; dy += 41) {
                const QPointF device(dx, dy);
                const QPointF at = device / ratio;
                QMouseEvent move(QEvent::MouseMove, at, table.mapToGlobal(at), Qt::NoButton,
                                 Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(&table, &move);
                const engine::Point paddle = form->engine.shapes.paddle1;
                testing::advanceClock(form->loop.frames.periodNs());
                QVERIFY(form->loop.frames.pump());
                QCOMPARE(table.drawnPlaces()[1], paddle);
                const QImage picture = table.grab().toImage();
                const auto centre = redCentre(picture, device, 40);
                QVERIFY2(centre, qPrintable(QStringLiteral("no paddle near %1, %2").arg(dx).arg(dy)));
                const QPointF expected = device + QPointF(7.5, 7.5) * devicePerTwip;
                worst = std::max({worst, std::abs(centre->x() - expected.x()),
                                  std::abs(centre->y() - expected.y())});
            }
        qInfo("farthest the paddle's centre lies from the pointer: %.2f device pixels", worst);
        QVERIFY(worst <= 0.55);
    }

    // Start by its key or by accessibility, the pointer resting on the
    // table: the crosshair shows without a move. Elsewhere it does not.
    void theCrosshairShowsWhenStartFindsThePointerOnTheTable() {
        QWindow* window = form->windowHandle();
        QVERIFY(window);
        form->showPlayer(characters::Character::Wilfo);
        form->play.loginClosed();
        const auto rest = [&](QWidget& on) {
            QCursor::setPos(window->screen(), on.mapToGlobal(on.rect().center()));
            QTRY_COMPARE(form->childAt(form->mapFromGlobal(QCursor::pos())), &on);
        };
        rest(*form->no);
        form->startme_Click();
        QVERIFY(window->cursor().shape() != Qt::CrossCursor);
        form->Stopme_Click();

        rest(*form->Picture1);
        QVERIFY(window->cursor().shape() != Qt::CrossCursor);
        form->startme_Click();
        QCOMPARE(window->cursor().shape(), Qt::CrossCursor);
        form->Stopme_Click();
        QVERIFY(window->cursor().shape() != Qt::CrossCursor);
        form->startme_Click();
        QCOMPARE(window->cursor().shape(), Qt::CrossCursor);
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    PointerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pointer_test.moc"
