// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/controls/announcer.h"

#include "toolkit/controls/accessible.h"

namespace puckrush::toolkit {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(1, 1);
    describeControl(*this);
}

void Announcer::announce(const QString& text) {
    // Hiding first makes the following show() a real change, so the notification's showing is
    // reported again even when it was already visible.
    hide();
    setAccessibleName(text);
    show();
    emit announced(text);
}

} // namespace puckrush::toolkit
