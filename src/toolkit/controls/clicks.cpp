// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/clicks.h"

#include "toolkit/units/twips.h"

#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace puckrush::toolkit {

bool ClickOnRelease::isClick(const QWidget& control, const QMouseEvent& release) {
    // Reading the flag also clears it, so only the release ending a double-click is skipped; the
    // next single release counts again.
    const bool second = std::exchange(secondPress_, false);
    return !second && release.button() == Qt::LeftButton &&
           control.rect().contains(release.position().toPoint());
}

// Both coordinates are the event's pixel position relative to the control, converted by toTwips.
QPointF twipsAt(const QMouseEvent& event) {
    return {toTwips(event.position().x()), toTwips(event.position().y())};
}

} // namespace puckrush::toolkit
