// SPDX-License-Identifier: GPL-3.0-or-later
#include "watch/replaybar.h"

#include "toolkit/controls/accessible.h"
#include "toolkit/units/twips.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace puckrush {

namespace {

// The back colour that each SignButton is given in its constructor.
constexpr std::uint32_t face = 0x00E0E0E0;
// The bar's controls, in twips from its left.
constexpr toolkit::Rect playPlace{0, 0, 375, 375};
// Gaps of 45, 45 and 60 twips part the controls, the speed box sits 15 twips in from the top and
// bottom of the bar's 375, and the timeline ends at 1620 + 2115 = 3735, the bar's widthTwips.
constexpr toolkit::Rect stepPlace{420, 0, 375, 375};
constexpr toolkit::Rect speedPlace{840, 15, 720, 345};
constexpr toolkit::Rect linePlace{1620, 0, 2115, 375};

} // namespace

QString speedName(replay::Speed speed) {
    switch (speed) {
    case replay::Speed::Half:
        return QStringLiteral("½×");
    case replay::Speed::Normal:
        break;
    case replay::Speed::Double:
        return QStringLiteral("2×");
    case replay::Speed::Quadruple:
        return QStringLiteral("4×");
    }
    // Normal breaks out of the switch to reach this return, which also answers any value the
    // switch does not name.
    return QStringLiteral("1×");
}

SignButton::SignButton(QWidget* parent) : toolkit::CommandButton(parent) {
    setBackColor(face);
}

void SignButton::setSign(Sign sign) {
    sign_ = sign;
    update();
}

// The sign in the button's text colour, over the bevel the button draws.
void SignButton::paintEvent(QPaintEvent* event) {
    toolkit::CommandButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(Qt::gray));
    // The sign is sized from the shorter side: a 25 by 25 button gives s = 10, so Play is a
    // triangle from c.x − 4 to c.x + 4.5 and Pause is two bars 3 wide at c.x − 4 and c.x + 1.
    const qreal s = std::min(width(), height()) * 0.4;
    // The sign moves a pixel right and down while the button is held down.
    const QPointF c = QRectF(rect()).center() + (isDown() ? QPointF(1, 1) : QPointF());
    const auto triangle = [&](qreal left, qreal w) {
        painter.drawPolygon(
            QPolygonF{{left, c.y() - s / 2}, {left + w, c.y()}, {left, c.y() + s / 2}});
    };
    switch (sign_) {
    case Sign::Play:
        triangle(c.x() - s * 0.4, s * 0.85);
        break;
    case Sign::Pause:
        painter.drawRect(QRectF(c.x() - s * 0.4, c.y() - s / 2, s * 0.3, s));
        painter.drawRect(QRectF(c.x() + s * 0.1, c.y() - s / 2, s * 0.3, s));
        break;
    case Sign::Step:
        triangle(c.x() - s * 0.5, s * 0.7);
        painter.drawRect(QRectF(c.x() + s * 0.25, c.y() - s / 2, s * 0.22, s));
        break;
    }
}

ReplayBar::ReplayBar(QWidget* parent)
    : QWidget(parent), PlayPause(this), Step(this), Speed(toolkit::ComboStyle::DropDownList, this),
      Line(this) {
    setObjectName(QStringLiteral("ReplayBar"));
    toolkit::makeToolBar(*this, tr("Replay"));
    PlayPause.setObjectName(QStringLiteral("PlayPause"));
    Step.setObjectName(QStringLiteral("Step"));
    Speed.setObjectName(QStringLiteral("Speed"));
    Step.setSign(SignButton::Sign::Step);
    toolkit::nameControl(Step, tr("Step"));
    Step.setToolTip(tr("One tick on"));
    toolkit::nameControl(Speed, tr("Speed"));
    Speed.setToolTip(tr("How fast the replay runs"));
    // There is one entry per replay::speeds value in that order, so a row number indexes
    // replay::speeds.
    for (const replay::Speed s : replay::speeds)
        Speed.addEntry(speedName(s));
    toolkit::placeTwips(PlayPause, playPlace);
    toolkit::placeTwips(Step, stepPlace);
    toolkit::placeTwips(Speed, speedPlace);
    toolkit::placeTwips(Line, linePlace);
    setTabOrder(&PlayPause, &Step);
    setTabOrder(&Step, &Speed);
    setTabOrder(&Speed, &Line);

    // playing_ is what show() last set, so the button asks for the opposite of what it shows.
    connect(&PlayPause, &toolkit::CommandButton::click, this,
            [this] { emit playPressed(!playing_); });
    connect(&Step, &toolkit::CommandButton::click, this, &ReplayBar::stepPressed);
    connect(&Speed, &toolkit::ComboBox::click, this, [this] {
        const int row = Speed.currentIndex();
        // A row of −1 (nothing chosen) or a row past the list emits nothing.
        if (row >= 0 && row < static_cast<int>(replay::speeds.size()))
            emit speedChosen(replay::speeds[static_cast<std::size_t>(row)]);
    });
    connect(&Line, &Timeline::sought, this, &ReplayBar::sought);
    // Starts the bar at tick 0, not playing, at Normal speed, so the Play sign, its name and its
    // tooltip are set before any caller's show().
    show(0, false, replay::Speed::Normal);
}

void ReplayBar::setMatch(std::int64_t length, std::vector<replay::Goal> goals) {
    Line.setMatch(length, std::move(goals));
}

void ReplayBar::show(std::int64_t tick, bool playing, replay::Speed speed) {
    playing_ = playing;
    PlayPause.setSign(playing ? SignButton::Sign::Pause : SignButton::Sign::Play);
    toolkit::nameControl(PlayPause, playing ? tr("Pause") : tr("Play"));
    PlayPause.setToolTip(playing ? tr("Hold the replay") : tr("Run the replay"));
    Line.setTick(tick);
    const auto row = std::find(replay::speeds.begin(), replay::speeds.end(), speed);
    const int index = static_cast<int>(row - replay::speeds.begin());
    if (Speed.currentIndex() != index) {
        // Speed's signals are held while its index changes, so a speed the bar is told is not
        // echoed back through them.
        const QSignalBlocker quiet(Speed);
        Speed.setCurrentIndex(index);
    }
}

} // namespace puckrush
