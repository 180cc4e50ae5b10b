// SPDX-License-Identifier: GPL-3.0-or-later
// Where windows stand: kept wholly on the room of a screen, opened at their
// offset from the main window wherever it is, the Records window beside it.
#include "toolkit/windows/placement.h"

#include <QTest>

namespace pl = puckrush::toolkit::placement;

namespace {

// Two monitors side by side, the second with a panel along its top.
const QRect first(0, 0, 1920, 1040);
// The second room starts at y 30 because of the panel; its right() is 3199 and bottom() is 719,
// since QRect counts right and bottom as left plus width minus one.
const QRect second(1920, 30, 1280, 690);

} // namespace

class PlacementTest : public QObject {
    Q_OBJECT
  private slots:
    void keptIn_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("inside stays") << QRect(100, 100, 300, 200) << first << QPoint(100, 100);
        // The frame's bottom would be 1099, past the room's 1039, so it rises by the overflow:
        // 1040 − 200 gives 840.
        QTest::newRow("below moves up") << QRect(100, 900, 300, 200) << first << QPoint(100, 840);
        // Same rule sideways: 1920 − 300 gives 1620.
        QTest::newRow("right moves left") << QRect(1800, 10, 300, 200) << first << QPoint(1620, 10);
        QTest::newRow("title bar above comes down")
            << QRect(100, -8, 300, 200) << first << QPoint(100, 0);
        QTest::newRow("left of the room comes right")
            << QRect(1800, 100, 300, 200) << second << QPoint(1920, 100);
        QTest::newRow("under the panel comes down")
            << QRect(2000, 10, 300, 200) << second << QPoint(2000, 30);
        // 900 tall in a room 690 tall cannot fit, so the top wins and the frame keeps its size
        // while hanging out below.
        QTest::newRow("taller than the room: title bar at its top")
            << QRect(2000, 200, 400, 900) << second << QPoint(2000, 30);
        QTest::newRow("wider than the room: left edge at its left")
            << QRect(2400, 100, 1500, 300) << second << QPoint(1920, 100);
        QTest::newRow("exactly the room") << QRect(0, 0, 1920, 1040) << first << QPoint(0, 0);
        // A bottom at exactly 1039 is still inside, so nothing moves.
        QTest::newRow("touching the bottom edge stays")
            << QRect(0, 840, 300, 200) << first << QPoint(0, 840);
    }
    void keptIn() {
        QFETCH(QRect, frame);
        QFETCH(QRect, room);
        QFETCH(QPoint, place);
        const QRect kept = pl::keptIn(frame, room);
        QCOMPARE(kept.topLeft(), place);
        QCOMPARE(kept.size(), frame.size());
        // Containment is checked only when the frame can fit; the oversize rows keep their size
        // and stick out.
        if (frame.width() <= room.width() && frame.height() <= room.height())
            QVERIFY(room.contains(kept));
    }

    void offsetFrom_data() {
        QTest::addColumn<QPoint>("design");
        QTest::addColumn<QPoint>("anchorDesign");
        QTest::addColumn<QPoint>("anchorNow");
        QTest::addColumn<QPoint>("place");
        // The about box and the main window as designed at 100%.
        QTest::newRow("main window unmoved: the designed place")
            << QPoint(267, 179) << QPoint(344, 87) << QPoint(344, 87) << QPoint(267, 179);
        // The offset from the anchor is kept: 267 − 344 + 1200 gives 1123 and 179 − 87 + 300 gives
        // 392.
        QTest::newRow("main window dragged right")
            << QPoint(267, 179) << QPoint(344, 87) << QPoint(1200, 300) << QPoint(1123, 392);
        QTest::newRow("main window on the second monitor")
            << QPoint(267, 179) << QPoint(344, 87) << QPoint(2300, 40) << QPoint(2223, 132);
        // No clamping happens here, so a negative x comes back as is; keeping it on a screen is
        // left to keptIn.
        QTest::newRow("main window up and left of its place")
            << QPoint(267, 179) << QPoint(344, 87) << QPoint(0, 0) << QPoint(-77, 92);
    }
    void offsetFrom() {
        QFETCH(QPoint, design);
        QFETCH(QPoint, anchorDesign);
        QFETCH(QPoint, anchorNow);
        QFETCH(QPoint, place);
        QCOMPARE(pl::offsetFrom(design, anchorDesign, anchorNow), place);
    }

    // The Records window (846×712 with its frame, 505 wide at least) beside
    // the main window (317×630), whose table is `clear`.
    void beside_data() {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QRect>("clear");
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("least"); // width
        QTest::addColumn<QRect>("place");
        const QSize records(846, 712);
        const QRect laptop(0, 0, 1280, 720);
        const QRect netbook(0, 0, 1024, 600);
        QTest::newRow("room on the right: the designed place, whole")
            << QRect(344, 87, 317, 630) << QRect(379, 135, 233, 385) << first << records << 505
            << QRect(664, 87, 846, 712);
        // The right side has only 1919 − 1816 − 3 pixels, so the window mirrors to the left with
        // the same 3-pixel gap: 1500 − 3 − 846 gives 651.
        QTest::newRow("main window at the right edge: on its left, mirrored")
            << QRect(1500, 87, 317, 630) << QRect(1535, 135, 233, 385) << first << records << 505
            << QRect(1500 - 3 - 846, 87, 846, 712);
        // Height 712 from y 600 would end past 1039, so y drops to 1040 − 712, which is 328.
        QTest::newRow("low main window: the top kept in the room")
            << QRect(344, 600, 317, 630) << QRect(379, 648, 233, 385) << first << records << 505
            << QRect(664, 1040 - 712, 846, 712);
        // From x 664 the room holds 1280 − 664, which is 616 of width, still at least 505; y 8 is
        // 720 − 712.
        QTest::newRow("laptop: cut to the room on the right")
            << QRect(344, 87, 317, 630) << QRect(379, 135, 233, 385) << laptop << records << 505
            << QRect(664, 8, 616, 712);
        // The anchor's right, 1076, is past the room, so only the left side is used: width 760 − 3
        // is 757 and height is cut to 600.
        QTest::newRow("main window dragged right: cut to the room on the left")
            << QRect(760, 0, 317, 600) << QRect(795, 48, 233, 385) << netbook << records << 505
            << QRect(0, 0, 757, 600);
        QTest::newRow("exactly the least on the right")
            << QRect(344, 87, 317, 630) << QRect(379, 135, 233, 385) << QRect(0, 0, 1169, 720)
            << records << 505 << QRect(664, 8, 505, 712);
        // The right side offers 3199 − 2716 − 3, which is 480, and the left side 2400 − 3 − 1920,
        // which is 477, both under 481. The window takes the least width flush with the room's
        // right edge at 2719, past the table's right edge at 2667.
        QTest::newRow("one pixel short either side: at the least width, clear of the table")
            << QRect(2400, 40, 317, 630) << QRect(2435, 90, 233, 385) << second << QSize(846, 200)
            << 481 << QRect(2719, 40, 481, 200);
        // Neither side holds 508. Flush right at 516, it covers table columns 516 to 609, which is
        // 94; flush left it would cover 377 to 507, which is 131, so the right side is chosen.
        QTest::newRow("netbook: at the least width where it covers least of the table")
            << QRect(344, 0, 317, 600) << QRect(377, 95, 233, 385) << netbook << records << 508
            << QRect(516, 0, 508, 600);
        // Flush right at 2354, it covers 114 of the table's columns 2235 to 2467; flush left it
        // would cover all 233. Height is cut to the room's 690.
        QTest::newRow("no side for the whole: the side that covers least")
            << QRect(2200, 40, 317, 630) << QRect(2235, 90, 233, 385) << second << records << 846
            << QRect(2354, 30, 846, 690);
    }
    void beside() {
        QFETCH(QRect, anchor);
        QFETCH(QRect, clear);
        QFETCH(QRect, room);
        QFETCH(QSize, size);
        QFETCH(int, least);
        QFETCH(QRect, place);
        // The designed place on the right keeps a gap of 3 pixels.
        const QPoint right(anchor.right() + 4, anchor.top());
        const QRect at = pl::beside(size, QSize(least, 300), right, anchor, clear, room);
        QCOMPARE(at, place);
        // Whatever the case, the result must lie wholly in the room.
        QVERIFY(room.contains(at));
    }

    // Wherever it opens, a window is whole on the room, and beside the main
    // window wherever a side has room for its least width.
    void besideIsAlwaysWhole() {
        const QSize size(600, 400);
        const QSize least(350, 300);
        // The 97- and 89-pixel steps sweep the anchor across, and partly off, every edge of the
        // room.
        for (int x = first.left() - 200; x < first.right() + 200; x += 97)
            for (int y = first.top() - 100; y < first.bottom() + 100; y += 89) {
                const QRect anchor(x, y, 317, 630);
                const QRect clear = anchor.adjusted(35, 48, -49, -197);
                const QRect at =
                    pl::beside(size, least, {anchor.right() + 4, y}, anchor, clear, first);
                const QString where = QStringLiteral("main window at %1,%2").arg(x).arg(y);
                QVERIFY2(first.contains(at), qPrintable(where));
                // A side counts as having room when its space, less the 3-pixel gap, holds the
                // least width; this is the same rule the data rows trace.
                const bool aSide = first.right() - anchor.right() - 3 >= least.width() ||
                                   anchor.left() - 3 - first.left() >= least.width();
                // Where a side fits, the window may neither overlap the main window nor shrink
                // below its least width.
                QVERIFY2(!aSide || (!at.intersects(anchor) && at.width() >= least.width()),
                         qPrintable(where));
            }
    }
};

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
