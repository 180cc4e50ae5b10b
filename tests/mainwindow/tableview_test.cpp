// SPDX-License-Identifier: GPL-3.0-or-later
// The table view and the play loop on a fake clock with its frames pumped by
// hand: pointer moves
// and ticks merged into one frame, the pieces slid between ticks and never
// past the latest one, jumps drawn at once, only the moved pieces repainted,
// and the cached pictures following colour and size; frames put straight onto
// the window show what a repaint would.
#include "engine/table.h"
#include "mainwindow/motion.h"
#include "mainwindow/playloop.h"
#include "mainwindow/tableview.h"
#include "toolkit/clock/tickdriver.h"
#include "toolkit/units/twips.h"

#include <QExposeEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <QTest>

#include <cmath>
#include <vector>

using namespace puckrush;
using engine::Point;

namespace {

constexpr std::int64_t tickNs = toolkit::TickDriver::periodNs;
constexpr int puckIndex = 2, paddle1Index = 1; // in drawnPlaces(), after the computer's paddle

// Counts the view's paint events and the pixels they cover.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    QRegion last;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            last = static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

int area(const QRegion& region) {
    int sum = 0;
    for (const QRect& r : region)
        sum += r.width() * r.height();
    return sum;
}

// A table of the design size on a clock the test moves, shown headless.
struct Rig {
    match::PlayModel play;
    engine::Engine& engine = play.engine();
    std::int64_t now = 7'000'000'000;
    TableView view{engine};
    PlayLoop loop{play, view, [this] { return now; }, PlayLoop::Wake::Manual};
    PaintCounter counter;

    Rig() {
        // The rig ticks by hand: the model's own tick is off, as after Stop.
        play.stop();
        play.setPaddleFree(true);
        view.resize(toolkit::toPixels(engine::table::width),
                    toolkit::toPixels(engine::table::height));
        view.setPicture(QStringLiteral(":/pictures/table.svg"));
        view.show();
        view.installEventFilter(&counter);
        drain();
        counter.paints = 0;
    }
    static void drain() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Moves the clock to `at` and runs a frame if one is due; returns the paints it made.
    int frameAt(std::int64_t at) {
        now = at;
        const int before = counter.paints;
        loop.frames.pump();
        drain();
        return counter.paints - before;
    }
    int nextFrame() { return frameAt(now + loop.frames.periodNs()); }
    // A tick whose state belongs to now.
    void tick() { loop.advance(now); }
    Point drawnPuck() const { return view.drawnPlaces()[puckIndex]; }
    QRgb pixelAtTwips(const QImage& image, double left, double top) const {
        const double k = view.width() / engine::table::width;
        return image.pixel(static_cast<int>(left * k), static_cast<int>(top * k));
    }
};

// A window surface that keeps what is put on it in a picture of the window,
// or declines everything.
class FakeSurface : public toolkit::WindowSurface {
  public:
    explicit FakeSurface(QImage& screen, bool takes = true) : screen_(screen), takes_(takes) {}
    int puts = 0, flushes = 0;
    bool put(QWindow&, const QImage& image, QPoint at) override {
        if (!takes_)
            return false;
        ++puts;
        QImage plain = image;
        plain.setDevicePixelRatio(1);
        QPainter onto(&screen_);
        onto.setCompositionMode(QPainter::CompositionMode_Source);
        onto.drawImage(at, plain);
        return true;
    }
    void flush() override { ++flushes; }

  private:
    QImage& screen_;
    bool takes_;
};

// The view's own picture of itself as a repaint draws it.
QImage repainted(TableView& view) {
    QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

class TableViewTest : public QObject {
    Q_OBJECT
  private slots:
    // ---- frames

    void pointerMovesAndATickBetweenTwoFramesMakeOneRepaint() {
        Rig rig;
        rig.engine.vars = {.puckx = 600, .pucky = 1000, .puckvy = 30};
        rig.engine.shapes.puck = {600, 1000};
        rig.loop.placed();
        QCOMPARE(rig.nextFrame(), 1);
        rig.counter.paints = 0;
        const std::int64_t start = rig.now;
        for (int i = 0; i < 30; ++i) {
            rig.now = start + i * 400'000;
            rig.engine.movePlayerPaddle(static_cast<float>(1000 + 10 * i), 4000);
            rig.loop.paddleMoved();
            if (i == 15)
                rig.tick();
            rig.loop.frames.pump(); // too early: within the period of the last frame
            Rig::drain();
        }
        QCOMPARE(rig.counter.paints, 0);
        QCOMPARE(rig.frameAt(start + rig.loop.frames.periodNs()), 1);
        // The player's paddle at the pointer's latest place.
        QCOMPARE(rig.view.drawnPlaces()[paddle1Index], (Point{1170, 3880}));
        // Only squares around the pieces were repainted, not the table.
        const int square = toolkit::toPixels(engine::table::pieceSize) + 2;
        QVERIFY(area(rig.counter.last) <= 6 * square * square);
        QVERIFY(area(rig.counter.last) > 0);
    }

    void idleDrawsNothing() {
        Rig rig;
        for (int i = 0; i < 5; ++i)
            QCOMPARE(rig.nextFrame(), 0);
        // A pointer move that leaves the paddle where it is asks for a frame
        // that has nothing to repaint.
        rig.engine.movePlayerPaddle(static_cast<float>(engine::table::paddle1Home.left + 120),
                                    static_cast<float>(engine::table::paddle1Home.top + 120));
        rig.loop.paddleMoved();
        QCOMPARE(rig.nextFrame(), 0);
    }

    // ---- frames straight onto the window

    void framesPutOntoTheWindowShowWhatARepaintWould() {
        Rig rig;
        rig.engine.vars = {.puckx = 600, .pucky = 1000, .puckvx = 40, .puckvy = 55};
        rig.engine.shapes.puck = {600, 1000};
        rig.loop.placed();
        rig.nextFrame();
        QImage screen = repainted(rig.view);
        auto surface = std::make_unique<FakeSurface>(screen);
        FakeSurface& fake = *surface;
        rig.view.setSurface(std::move(surface));
        int framesPut = 0;
        QObject::connect(&rig.view, &TableView::framePut, [&] { ++framesPut; });
        for (int i = 0; i < 40; ++i) {
            rig.engine.movePlayerPaddle(static_cast<float>(900 + 23 * i),
                                        static_cast<float>(4200 - 17 * i));
            rig.loop.paddleMoved();
            rig.tick();
            QCOMPARE(rig.nextFrame(), 0); // no repaint: put instead
        }
        QVERIFY(fake.puts >= 40);
        QCOMPARE(fake.flushes, framesPut);
        QCOMPARE(framesPut, 40);
        QCOMPARE(screen, repainted(rig.view));
    }

    void aRepaintWhereTheSurfaceCannotOrThePauseVeilShows() {
        Rig rig;
        QImage screen(rig.view.size(), QImage::Format_RGB32);
        rig.view.setSurface(std::make_unique<FakeSurface>(screen, false));
        rig.engine.movePlayerPaddle(1000, 4000);
        rig.loop.paddleMoved();
        QCOMPARE(rig.nextFrame(), 1);

        auto surface = std::make_unique<FakeSurface>(screen);
        FakeSurface& fake = *surface;
        rig.view.setSurface(std::move(surface));
        rig.view.showPaused(true);
        Rig::drain();
        rig.engine.movePlayerPaddle(1200, 4100);
        rig.loop.paddleMoved();
        QCOMPARE(rig.nextFrame(), 1);
        QCOMPARE(fake.puts, 0);
    }

    // Where part of the table does not show, a frame is repainted (the
    // toolkit clips and stacks it) rather than put over whatever lies there;
    // once all of it shows again, frames go straight onto the window.
    void aTableNotWhollyShownIsRepainted_data() {
        QTest::addColumn<QString>("hides");
        QTest::addColumn<bool>("puts"); // while the obstruction stands
        QTest::newRow("a control stacked above the table") << "above" << false;
        QTest::newRow("a control above the table's parent") << "above parent" << false;
        QTest::newRow("a control on the table") << "child" << false;
        QTest::newRow("the table partly outside its parent") << "clipped" << false;
        QTest::newRow("a control stacked below the table") << "below" << true;
    }
    void aTableNotWhollyShownIsRepainted() {
        QFETCH(QString, hides);
        QFETCH(bool, puts);
        QWidget outer; // made first, so the view leaves it before it goes
        QWidget* holder = new QWidget(&outer);
        QWidget* below = hides == "below" ? new QWidget(holder) : nullptr;
        Rig rig;
        rig.view.setParent(holder);
        rig.view.move(10, 10);
        rig.view.show();
        holder->setGeometry(10, 10, rig.view.width() + 20, rig.view.height() + 20);
        outer.resize(holder->size() + QSize(20, 20));
        QWidget* cover = below;
        if (hides == "above")
            cover = new QWidget(holder);
        else if (hides == "above parent")
            cover = new QWidget(&outer);
        else if (hides == "child")
            cover = new QWidget(&rig.view);
        if (cover)
            cover->setGeometry(hides == "child" ? QRect(0, 0, 30, 30) : QRect(5, 5, 40, 40));
        else
            rig.view.move(-30, 10);
        outer.show();
        Rig::drain();
        QImage screen(rig.view.size(), QImage::Format_RGB32);
        auto surface = std::make_unique<FakeSurface>(screen);
        FakeSurface& fake = *surface;
        rig.view.setSurface(std::move(surface));
        rig.engine.movePlayerPaddle(1000, 4000);
        rig.loop.paddleMoved();
        QCOMPARE(rig.nextFrame(), puts ? 0 : 1);
        QCOMPARE(fake.puts > 0, puts);
        if (cover)
            cover->hide();
        else
            rig.view.move(10, 10);
        Rig::drain(); // what it uncovered is repainted
        rig.engine.movePlayerPaddle(1300, 4200);
        rig.loop.paddleMoved();
        QCOMPARE(rig.nextFrame(), 0);
        QVERIFY(fake.puts > 0);
    }

    void anExposeRepaintsTheTable() {
        Rig rig;
        QImage screen(rig.view.size(), QImage::Format_RGB32);
        rig.view.setSurface(std::make_unique<FakeSurface>(screen));
        rig.engine.movePlayerPaddle(1000, 4000);
        rig.loop.paddleMoved();
        QCOMPARE(rig.nextFrame(), 0);
        // The window's own copy of the table is stale now: an expose has the
        // whole table repainted before it is shown.
        rig.counter.paints = 0;
        QExposeEvent expose(QRegion(0, 0, 10, 10));
        QCoreApplication::sendEvent(rig.view.windowHandle(), &expose);
        Rig::drain();
        QVERIFY(rig.counter.paints >= 1);
        QCOMPARE(rig.counter.last, QRegion(rig.view.rect()));
    }

    // ---- motion between ticks

    void motionPlacesPiecesBetweenStatesAndNeverPast_data() {
        QTest::addColumn<double>("fraction"); // of a tick since the latest state
        QTest::addColumn<double>("expected"); // the puck's Top
        QTest::newRow("at the tick") << 0.0 << 1000.0;
        QTest::newRow("a quarter") << 0.25 << 1025.0;
        QTest::newRow("half") << 0.5 << 1050.0;
        QTest::newRow("a whole tick") << 1.0 << 1100.0;
        QTest::newRow("three ticks late") << 3.0 << 1100.0;
        QTest::newRow("before the tick") << -0.5 << 1000.0;
    }
    void motionPlacesPiecesBetweenStatesAndNeverPast() {
        QFETCH(double, fraction);
        QFETCH(double, expected);
        Motion motion(tickNs, {{500, 1000}, {1560, 240}});
        motion.step({{500, 1100}, {1660, 120}}, 0);
        const auto at = static_cast<std::int64_t>(fraction * tickNs);
        const MovingPieces drawn = motion.at(at);
        QCOMPARE(drawn.puck.left, 500.0f);
        QVERIFY(std::abs(drawn.puck.top - expected) < 1e-3);
        // The computer's paddle slides along with it, by the same fraction.
        const double f = std::clamp(fraction, 0.0, 1.0);
        QVERIFY(std::abs(drawn.paddle2.left - (1560 + 100 * f)) < 1e-3);
        QVERIFY(std::abs(drawn.paddle2.top - (240 - 120 * f)) < 1e-3);
        QCOMPARE(motion.settled(at), fraction >= 1);
    }

    void motionJumpsAreDrawnAtOnce() {
        Motion motion(tickNs, {{500, 1000}, {1560, 240}});
        // The puck jumped in this tick; the computer's paddle still slides.
        motion.step({{1800, 2880}, {1660, 240}}, 0, true);
        QCOMPARE(motion.at(0).puck, (Point{1800, 2880}));
        QCOMPARE(motion.at(0).paddle2, (Point{1560, 240}));
        motion.jump({{120, 2760}, {1700, 240}});
        QCOMPARE(motion.at(0), (MovingPieces{{120, 2760}, {1700, 240}}));
        QVERIFY(motion.settled(0));
        // A tick that comes before the last slide is over starts from the latest state.
        motion.step({{120, 2960}, {1700, 240}}, tickNs);
        motion.step({{120, 3160}, {1700, 240}}, tickNs + tickNs / 2);
        QCOMPARE(motion.at(tickNs + tickNs / 2).puck, (Point{120, 2960}));
    }

    void evenStepsAtAnyFrameRate_data() {
        QTest::addColumn<double>("hz");
        QTest::newRow("60 Hz") << 60.0;
        QTest::newRow("144 Hz") << 144.0;
    }
    void evenStepsAtAnyFrameRate() {
        // A straight run down the table on exact clocks: every frame moves the
        // puck by the same distance, where the latest tick alone would move it
        // by one or two ticks' worth at 60 Hz, and by nothing now and then at 144.
        QFETCH(double, hz);
        Rig rig;
        rig.loop.setRefreshRate(hz);
        rig.engine.vars = {.puckx = 600, .pucky = 1000, .puckvy = 30};
        rig.engine.shapes.puck = {600, 1000};
        rig.loop.placed();
        const auto frameNs = static_cast<std::int64_t>(std::llround(1e9 / hz));
        std::int64_t nextTick = rig.now + tickNs;
        const std::int64_t start = rig.now;
        std::vector<float> tops;
        for (int frame = 1; frame <= 100; ++frame) {
            const std::int64_t at = start + frame * frameNs;
            while (nextTick <= at) {
                rig.now = nextTick;
                rig.tick();
                nextTick += tickNs;
            }
            rig.loop.paddleMoved();
            rig.frameAt(at);
            tops.push_back(rig.drawnPuck().top);
        }
        const double step = 30.0 * frameNs / tickNs;
        for (std::size_t i = 3; i < tops.size(); ++i)
            QVERIFY2(std::abs(tops[i] - tops[i - 1] - step) < 0.05,
                     qPrintable(QStringLiteral("frame %1: %2").arg(i).arg(tops[i] - tops[i - 1])));
    }

    void thePuckIsBackOnTheCentreLineAtOnceAfterAGoal() {
        Rig rig;
        // Heading up into the computer's mouth.
        rig.engine.vars = {.puckx = 2000, .pucky = 150, .puckvy = -100};
        rig.engine.shapes.puck = {2000, 150};
        rig.loop.placed();
        bool returned = false;
        for (int i = 0; i < 6 && !returned; ++i) {
            const Point before = rig.engine.shapes.puck;
            // Ticks two frames apart, each drawn at once.
            rig.now += 2 * rig.loop.frames.periodNs();
            rig.tick();
            rig.loop.paddleMoved();
            rig.frameAt(rig.now); // right at the tick: a slide would still show `before`
            if (rig.engine.shapes.puck.top > 2000) {
                returned = true;
                QCOMPARE(rig.drawnPuck(), rig.engine.shapes.puck);
            } else {
                QCOMPARE(rig.drawnPuck(), before);
            }
        }
        QVERIFY(returned);
        QCOMPARE(rig.play.score(engine::Side::Player), 1);
        // Start's serve is drawn at once too.
        rig.engine.serve();
        rig.loop.placed();
        QCOMPARE(rig.nextFrame(), 1);
        QCOMPARE(rig.drawnPuck(), engine::table::servePlace);
    }

    void smoothMotionOffDrawsTheLatestTick() {
        Rig rig;
        rig.loop.setSmoothMotion(false);
        rig.engine.vars = {.puckx = 600, .pucky = 1000, .puckvy = 30};
        rig.engine.shapes.puck = {600, 1000};
        rig.loop.placed();
        rig.nextFrame();
        rig.now += 2 * rig.loop.frames.periodNs();
        rig.tick();
        rig.frameAt(rig.now);
        QCOMPARE(rig.drawnPuck(), rig.engine.shapes.puck);
    }

    // ---- cached pictures

    void cachesFollowColourAndSize() {
        Rig rig;
        rig.loop.placed();
        rig.nextFrame();
        const Point puck = rig.engine.shapes.puck;
        const double centre = engine::table::pieceSize / 2;
        auto puckPixel = [&] {
            return QColor(
                rig.pixelAtTwips(rig.view.grab().toImage(), puck.left + centre, puck.top + centre));
        };
        const QColor grey = puckPixel();
        QVERIFY(std::abs(grey.red() - grey.blue()) < 10); // the design's grey
        rig.view.setPuckColor(0x000000FF);                // red
        Rig::drain();
        const QColor red = puckPixel();
        QVERIFY(red.red() > 200 && red.blue() < 120);
        // The paddle's colour leaves the puck alone.
        rig.view.setPaddle1Color(0x0000FF00);
        QCOMPARE(puckPixel(), red);

        // The surface follows the back colour where no picture covers it...
        auto corner = [&] { return QColor(rig.view.grab().toImage().pixel(0, 0)); };
        const QColor before = corner();
        toolkit::setBackColor(rig.view, 0x00000000);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no-such-picture"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no picture"));
        rig.view.setPicture(QStringLiteral(":/pictures/no-such-picture.svg"));
        QCOMPARE(corner(), QColor(Qt::black));
        QVERIFY(before != QColor(Qt::black));

        // ...and its size: twice the size, the centre line at twice the depth.
        rig.view.setPicture(QStringLiteral(":/pictures/table.svg"));
        toolkit::setBackColor(rig.view, 0x00FFFFFF);
        rig.view.resize(2 * rig.view.width(), 2 * rig.view.height());
        const QImage big = rig.view.grab().toImage();
        const int line =
            static_cast<int>(engine::table::centreLineY * 2 / toolkit::designTwipsPerPixel);
        QCOMPARE(QColor(big.pixel(100, line)).lightness() < 60, true);
        QCOMPARE(QColor(big.pixel(100, line + 3)).lightness() > 60, true);
    }
};

QTEST_MAIN(TableViewTest)
#include "tableview_test.moc"
