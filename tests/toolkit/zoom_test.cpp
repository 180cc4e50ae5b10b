// SPDX-License-Identifier: GPL-3.0-or-later
// The zoom: twips to pixels and back at every size, and a window that follows
// a change as if it had been built at the new size; the style's measures
// (the scroll bar's) grown once.
#include "toolkit/controls/controls.h"
#include "toolkit/units/fonts.h"
#include "toolkit/windows/form.h"
#include "toolkit/units/twips.h"
#include "toolkit/windows/zoom.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace tk = puckrush::toolkit;

namespace {

constexpr double zooms[] = {1, 1.5, 2, 2.5, 3};

// A small window with a control of each kind that is placed, sized or drawn
// in twips.
struct Window {
    tk::Form form;
    tk::Label* label = new tk::Label(QStringLiteral("Games"), form.client());
    tk::PictureBox* box = new tk::PictureBox(form.client());
    tk::Line* line = new tk::Line(form.client());
    tk::CheckBox* check = new tk::CheckBox(form.client());

    Window() {
        form.setFont(tk::vbFont(QStringLiteral("MS Sans Serif"), 8.25));
        form.menus()->addMenu(QStringLiteral("File"));
        tk::placeTwips(*label, 3960, 2160, 615, 375);
        tk::setFont(*label, QStringLiteral("Comic Sans MS"), 9.75, true);
        label->setBorder(true);
        tk::placeTwips(*box, 480, 120, 3495, 5775);
        tk::placeTwips(*check, 120, 7200, 255, 255);
        tk::moveTo(*check, 0.2117, 12.7, tk::centimetres); // a place between pixels
        line->setPoints(0, 7680, 4680, 7680);
        line->setBorderWidth(1);
        form.setOuterSizeTwips(4710, 8295);
    }

    struct Look {
        QList<QRect> places;
        QSize client;
        double labelPoints, formPoints;
        int labelFrame;
        bool operator==(const Look&) const = default;
    };
    Look look() const {
        return {{label->geometry(), box->geometry(), line->geometry(), check->geometry(),
                 QRect(0, 0, 0, form.menuWidget()->height())},
                form.client()->size(),
                label->font().pointSizeF(),
                form.font().pointSizeF(),
                label->lineWidth()};
    }
};

} // namespace

class ZoomTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { tk::setZoom(1); }

    void twipsToPixelsAndBackAtEverySize_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("twips");
        for (const double zoom : zooms)
            for (const double twips : {0.0, 7.0, 120.0, 2880.0, 3495.0, 9885.0, -60.0, 4567.8}) {
                const QByteArray name =
                    QByteArray::number(zoom * 100) + "% " + QByteArray::number(twips);
                QTest::newRow(name.constData()) << zoom << twips;
            }
    }
    void twipsToPixelsAndBackAtEverySize() {
        QFETCH(double, zoom);
        QFETCH(double, twips);
        tk::setZoom(zoom);
        const double twipsPerPixel = tk::designTwipsPerPixel / zoom;
        // Rounded: back within half a pixel; unrounded: back exactly.
        QVERIFY(qAbs(tk::toTwips(tk::toPixels(twips)) - twips) <= twipsPerPixel / 2 + 1e-9);
        QVERIFY(qAbs(tk::toTwips(tk::toPixelsF(twips)) - twips) < 1e-9);
        QCOMPARE(tk::toPixels(twips), tk::toPixelsAt(twips, zoom));
        // The design table is as many pixels wide as the zoom says.
        QCOMPARE(tk::toPixels(3495), qRound(233 * zoom));
        QCOMPARE(tk::linePixels(1), qRound(zoom));
    }

    void aWindowFollowsAChangeAsIfBuiltAtTheNewSize() {
        Window first;
        const Window::Look design = first.look();
        for (const double zoom : zooms) {
            tk::setZoom(zoom);
            const Window::Look followed = first.look();
            const Window built;
            const Window::Look fresh = built.look();
            QCOMPARE(followed.places, fresh.places);
            QCOMPARE(followed.client, fresh.client);
            QCOMPARE(followed.labelPoints, fresh.labelPoints);
            QCOMPARE(followed.formPoints, fresh.formPoints);
            QCOMPARE(followed.labelFrame, fresh.labelFrame);
            // Everything in proportion: places and sizes to a pixel, fonts exactly.
            for (qsizetype i = 0; i < design.places.size(); ++i) {
                const QRect was = design.places[i];
                const QRect now = followed.places[i];
                QVERIFY2(qAbs(now.x() - was.x() * zoom) <= zoom &&
                             qAbs(now.y() - was.y() * zoom) <= zoom &&
                             qAbs(now.width() - was.width() * zoom) <= zoom &&
                             qAbs(now.height() - was.height() * zoom) <= zoom,
                         qPrintable(QStringLiteral("control %1 at %2%").arg(i).arg(zoom * 100)));
            }
            QCOMPARE(followed.labelPoints, design.labelPoints * zoom);
            QCOMPARE(followed.formPoints, design.formPoints * zoom);
            QCOMPARE(followed.labelFrame, qRound(zoom));
            // A place written in the window's scale still reads back as written.
            QVERIFY(qAbs(tk::left(*first.check, tk::centimetres) - 0.2117) < 1e-9);
            QVERIFY(qAbs(tk::top(*first.check, tk::centimetres) - 12.7) < 1e-9);
            QCOMPARE(tk::widthTwips(*first.box), 3495.0);
        }
        tk::setZoom(1);
        QCOMPARE(first.look(), design);
    }

    void thePointerGivesTheSameTwipsAtEverySize() {
        Window window;
        QSignalSpy moves(window.box, &tk::PictureBox::mouseMove);
        for (const double zoom : zooms) {
            tk::setZoom(zoom);
            // The spot (1500, 4560) of the table, as the nearest whole pixel.
            const QPointF at(tk::toPixels(1500), tk::toPixels(4560));
            QMouseEvent move(QEvent::MouseMove, at, window.box->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window.box, &move);
            QCOMPARE(moves.size(), 1);
            const double halfPixel = tk::designTwipsPerPixel / zoom / 2;
            QVERIFY(qAbs(moves[0][0].toDouble() - 1500) <= halfPixel);
            QVERIFY(qAbs(moves[0][1].toDouble() - 4560) <= halfPixel);
            moves.clear();
        }
    }

    // The scroll bar's arrow buttons and thumb, as drawn, grow once with the
    // size, and stand where the bar takes its clicks.
    void theScrollBarGrowsOnceWithTheSize() {
        // QtTest has the style measure at 96 dots to the inch whatever the
        // fonts say; the game has it grow with the dots, as the zoom raises
        // them to draw the bar's arrows.
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
        const auto restore = qScopeGuard([] { QCoreApplication::setAttribute(Qt::AA_Use96Dpi); });
        tk::Form form;
        auto* bar = new tk::HScrollBar(form.client());
        bar->setRange(0, 100);
        bar->setLargeChange(20);
        tk::placeTwips(*bar, 960, 6120, 2895, 255);
        form.setOuterSizeTwips(4710, 8295);
        int designArrow = 0;
        for (const double zoom : zooms) {
            tk::setZoom(zoom);
            const Drawn drawn = drawnParts(*bar);
            QStyleOptionSlider option;
            option.initFrom(bar);
            option.orientation = Qt::Horizontal;
            option.minimum = bar->minimum();
            option.maximum = bar->maximum();
            option.pageStep = bar->pageStep();
            option.sliderPosition = option.sliderValue = bar->minimum();
            const QRect thumb = bar->style()->subControlRect(
                QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
            const QString at = QStringLiteral("at %1%").arg(zoom * 100);
            if (zoom == 1)
                designArrow = drawn.arrow;
            QVERIFY2(qAbs(drawn.arrow - designArrow * zoom) <= zoom, qPrintable(at));
            QVERIFY2(qAbs(drawn.arrow - thumb.left()) <= 1, qPrintable(at));
            QVERIFY2(qAbs(drawn.thumb - thumb.width()) <= 2, qPrintable(at));
        }
    }

  private:
    // Where the thumb is drawn at the bar's lowest value: after the arrow
    // button, for so many pixels (the columns of the middle row that differ
    // from the bar drawn at its highest value).
    struct Drawn {
        int arrow = 0;
        int thumb = 0;
    };
    static Drawn drawnParts(tk::HScrollBar& bar) {
        bar.setValue(bar.minimum());
        const QImage low = bar.grab().toImage();
        bar.setValue(bar.maximum());
        const QImage high = bar.grab().toImage();
        const int y = low.height() / 2;
        int x = 0;
        while (x < low.width() && low.pixel(x, y) == high.pixel(x, y))
            ++x;
        Drawn drawn{x, 0};
        while (x < low.width() / 2 && low.pixel(x, y) != high.pixel(x, y))
            ++x;
        drawn.thumb = x - drawn.arrow;
        return drawn;
    }
};

QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
