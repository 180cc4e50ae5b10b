// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/buttons.h"

#include "toolkit/controls/accessible.h"
#include "toolkit/controls/clicks.h"
#include "toolkit/controls/frame.h"
#include "toolkit/units/twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace puckrush::toolkit {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    describeControl(*this);
    // Its back colour is the ground around the box, not a button face.
    setBackgroundRole(QPalette::Window);
    connect(this, &QCheckBox::clicked, this, &CheckBox::click);
}

void CheckBox::setValue(int value) {
    const bool checked = value != 0;
    if (checked == isChecked())
        return;
    setChecked(checked);
    emit click();
}

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    describeControl(*this);
    setMouseTracking(true);
    connect(this, &QPushButton::clicked, this, &CommandButton::click);
}

void CommandButton::setBackColor(std::uint32_t bgr) {
    back_ = bgr;
    update();
}

void CommandButton::paintEvent(QPaintEvent* event) {
    if (!back_) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), fromBgr(*back_));
    const bool down = isDown() || isChecked();
    // The bevel: light on the top and left edges, dark on the others (swapped
    // while pressed), one design pixel wide at every size.
    const int edge = linePixels(1);
    drawFrame(painter, rect(), down ? QColor(Qt::darkGray) : QColor(Qt::white),
              down ? QColor(Qt::white) : QColor(Qt::black));
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(Qt::gray));
    painter.setFont(font());
    const QRect textBox = down ? rect().translated(edge, edge) : rect();
    painter.drawText(textBox, Qt::AlignCenter | Qt::TextWordWrap, text());
    if (hasFocus()) {
        const int inset = 3 * edge;
        painter.setPen(QPen(Qt::black, edge, Qt::DotLine));
        painter.drawRect(rect().adjusted(inset, inset, -inset - edge, -inset - edge));
    }
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    // Enter presses the button that has the focus, as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CommandButton::mouseMoveEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) {
        const QPointF at = twipsAt(*event);
        emit mouseMove(at.x(), at.y());
    }
    QPushButton::mouseMoveEvent(event);
}

} // namespace puckrush::toolkit
