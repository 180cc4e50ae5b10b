// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/windows/focusinsight.h"

#include <QChildEvent>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace puckrush::toolkit {
namespace {

// The focus policy a control had before it went out of sight.
constexpr const char* keptPolicy = "puckrushFocusPolicy";

} // namespace

FocusInSight::FocusInSight(QWidget& client) : QObject(&client), client_(client) {
    // Only the client is watched at first; its direct children get the filter as ChildAdded
    // reports them.
    client_.installEventFilter(this);
}

bool FocusInSight::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Controls nested deeper than the client's direct children get no filter, though refresh
        // still walks all of them.
        if (watched == &client_)
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                child->installEventFilter(this);
        break;
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
        // A Resize, Move or Show of the client or of a watched child reruns the whole check.
        refresh();
        break;
    default:
        break;
    }
    return false;
}

bool FocusInSight::inSight(const QWidget& control) const {
    // The control's rectangle in client coordinates; overlapping the client's rectangle by a
    // single pixel counts as in sight.
    const QRect place(control.mapTo(&client_, QPoint(0, 0)), control.size());
    return place.intersects(client_.rect());
}

void FocusInSight::refresh() {
    for (QWidget* control : client_.findChildren<QWidget*>()) {
        const QVariant kept = control->property(keptPolicy);
        if (!inSight(*control)) {
            // A second pass while the control is still out of sight finds NoFocus and leaves the
            // kept policy untouched. A control that was NoFocus from the start gets no property,
            // so it stays NoFocus.
            if (control->focusPolicy() != Qt::NoFocus) {
                control->setProperty(keptPolicy, static_cast<int>(control->focusPolicy()));
                control->setFocusPolicy(Qt::NoFocus);
            }
        } else if (kept.isValid()) {
            control->setFocusPolicy(static_cast<Qt::FocusPolicy>(kept.toInt()));
            control->setProperty(keptPolicy, QVariant());
        }
    }
    moveFocusIntoSight();
}

void FocusInSight::moveFocusIntoSight() {
    QWidget* focused = client_.window()->focusWidget();
    if (!focused || !client_.isAncestorOf(focused) || inSight(*focused))
        return;
    // Walks the focus chain once round, stopping on return to the focused control. It takes the
    // first control of this client that Tab can reach, that is shown and enabled, and that is in
    // sight.
    for (QWidget* next = focused->nextInFocusChain(); next && next != focused;
         next = next->nextInFocusChain()) {
        if (client_.isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) &&
            next->isVisibleTo(client_.window()) && next->isEnabled() && inSight(*next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // With no such control, the window is left with no focus rather than focus on a control out of
    // sight.
    focused->clearFocus();
}

} // namespace puckrush::toolkit
