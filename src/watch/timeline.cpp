// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/timeline.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <utility>

namespace puckrush {

namespace {

constexpr int ticksPerSecond = 64;

QString clockOf(std::int64_t tick) {
    const std::int64_t seconds = tick / ticksPerSecond;
    // Minutes, then seconds to two digits: tick 4000 is 62 seconds, shown as 1:02.
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

Timeline::Timeline(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setObjectName(QStringLiteral("Line"));
    setAccessibleName(tr("Timeline"));
    setToolTip(tr("Where the replay is: click or use the arrow keys to go elsewhere"));
    // An arrow key moves 64 ticks (a second) and a page moves 640 (ten seconds).
    setSingleStep(ticksPerSecond);
    setPageStep(10 * ticksPerSecond);
    setFocusPolicy(Qt::StrongFocus);
    setTracking(true);
    connect(this, &QSlider::valueChanged, this, [this](int value) {
        // setMatch() and setTick() hold showing_ while they set the value, so only the watcher's
        // own moves are told as sought().
        if (!showing_)
            emit sought(value);
    });
}

void Timeline::setMatch(std::int64_t length, std::vector<replay::Goal> goals) {
    goals_ = std::move(goals);
    // exchange keeps the earlier flag, so it is restored as found rather than forced to false.
    const bool was = std::exchange(showing_, true);
    setRange(0, static_cast<int>(length));
    setValue(0);
    showing_ = was;
    describe();
    update();
}

void Timeline::setTick(std::int64_t tick) {
    // While the watcher holds the handle, the replay's progress does not move it out from under
    // them.
    if (tick == value() || isSliderDown())
        return;
    const bool was = std::exchange(showing_, true);
    setValue(static_cast<int>(tick));
    showing_ = was;
}

// A screen reader hears where the goals are.
void Timeline::describe() {
    QStringList marks;
    for (const replay::Goal& g : goals_)
        marks << (g.scorer == engine::Side::Player ? tr("you scored at %1")
                                                   : tr("the computer scored at %1"))
                     .arg(clockOf(g.tick));
    // Read as, for example, "you scored at 1:02; the computer scored at 2:10".
    setAccessibleDescription(marks.isEmpty() ? tr("No goals") : marks.join(QStringLiteral("; ")));
}

int Timeline::pixelOf(std::int64_t tick) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The handle's centre travels the groove less one handle width: a groove at 0, 200 wide, with
    // a 20-wide handle gives span 180, and the middle tick lands at 10 + 90 = 100.
    const int span = groove.width() - handle.width();
    return groove.left() + handle.width() / 2 +
           QStyle::sliderPositionFromValue(minimum(), maximum(), static_cast<int>(tick), span);
}

void Timeline::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int h = height();
    for (const replay::Goal& g : goals_) {
        const bool player = g.scorer == engine::Side::Player;
        painter.setPen(Qt::NoPen);
        painter.setBrush(player ? QColor(0xd0, 0x20, 0x20) : QColor(0x20, 0x30, 0xd0));
        const qreal x = pixelOf(g.tick) + 0.5;
        // The mark is at least 3 pixels wide: a 25-high slider gives w = 5, so a player's mark has
        // its base at y 20 and its point at 17, and a computer's has its base at 0 and its point
        // at 8.
        const qreal w = std::max<qreal>(3, h / 5.0);
        // The player's goals below the groove, the computer's above: as on the table.
        const qreal top = player ? h - w : 0;
        const qreal tip = player ? h - 1.6 * w : 1.6 * w;
        painter.drawPolygon(QPolygonF{{x - w / 2, top}, {x + w / 2, top}, {x, tip}});
    }
}

// A click anywhere on the groove goes there at once, not a page at a time.
void Timeline::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        if (!handle.contains(event->position().toPoint())) {
            const int span = width() - handle.width();
            const int x = static_cast<int>(event->position().x()) - handle.width() / 2;
            // The handle is centred on the click, with the value taken from x less half a handle
            // over the width less a handle; setValue emits sought() because showing_ is false
            // here.
            setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), x, span));
        }
    }
    // The press is passed on afterwards, so the slider's own handling sees it with the handle
    // already moved.
    QSlider::mousePressEvent(event);
}

} // namespace puckrush
