// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/scrollbar.h"

#include "toolkit/controls/accessible.h"

#include <QKeyEvent>

#include <optional>

namespace puckrush::toolkit {

HScrollBar::HScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    describeControl(*this);
    // A bar of its own, not a view's: it takes the focus and answers the arrow
    // keys, Page Up and Down, Home and End.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QScrollBar::valueChanged, this, &HScrollBar::change);
}

void HScrollBar::keyPressEvent(QKeyEvent* event) {
    // Left and Up step down, Right and Down step up; Page Up and Down step by
    // the large change; Home and End go to the ends.
    const auto action = [key = event->key()]() -> std::optional<SliderAction> {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return SliderSingleStepSub;
        case Qt::Key_Right:
        case Qt::Key_Down:
            return SliderSingleStepAdd;
        case Qt::Key_PageUp:
            return SliderPageStepSub;
        case Qt::Key_PageDown:
            return SliderPageStepAdd;
        case Qt::Key_Home:
            return SliderToMinimum;
        case Qt::Key_End:
            return SliderToMaximum;
        default:
            return std::nullopt;
        }
    }();
    if (!action || (event->modifiers() & ~Qt::KeypadModifier)) {
        QScrollBar::keyPressEvent(event);
        return;
    }
    triggerAction(*action);
    event->accept();
}

} // namespace puckrush::toolkit
