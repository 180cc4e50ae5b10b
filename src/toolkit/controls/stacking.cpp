// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/stacking.h"

#include "toolkit/controls/pictures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace puckrush::toolkit {

void raiseWindowedControls(QWidget& parent) {
    // Only direct children are checked, since children() is not recursive; non-widget objects are
    // skipped.
    const auto windowed = [](QObject* child) {
        return qobject_cast<QAbstractButton*>(child) || qobject_cast<QComboBox*>(child) ||
               qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractItemView*>(child) ||
               qobject_cast<QAbstractSlider*>(child) || qobject_cast<PictureBox*>(child);
    };
    // The widgets are collected first because raise() moves each widget to the end of its parent's
    // children list, which would change the list while it is walked. Raising them in their old
    // order keeps their order among themselves and puts them above every other child.
    QList<QWidget*> raised;
    for (QObject* child : parent.children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && windowed(child))
            raised.append(widget);
    for (QWidget* widget : raised)
        widget->raise();
}

} // namespace puckrush::toolkit
