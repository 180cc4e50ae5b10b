// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the controls share of the mouse: Click on release, and the pointer
// in twips.
#include <QPointF>

class QMouseEvent;
class QWidget;

namespace puckrush::toolkit {

// Turns presses and releases into Click: a release of the left button inside
// the control that pressed it. The second press of a double-click belongs to
// the double-click, which raises no Click of its own.
class ClickOnRelease {
  public:
    void doubleClicked() { secondPress_ = true; }
    bool isClick(const QWidget& control, const QMouseEvent& release);

  private:
    bool secondPress_ = false;
};

// Where the pointer of a mouse event is, in twips from the control's corner.
QPointF twipsAt(const QMouseEvent& event);

} // namespace puckrush::toolkit
