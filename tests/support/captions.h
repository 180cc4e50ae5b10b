// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A menu's or item's caption as the player reads it: without the mark of its
// access key, which the platform draws as an underline.
#include <QAction>
#include <QMenu>
#include <QString>

namespace puckrush::testing {

inline QString caption(const QString& marked) {
    QString plain;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        if (marked[i] == u'&' && i + 1 < marked.size())
            ++i;
        plain += marked[i];
    }
    return plain;
}
inline QString caption(const QAction* item) {
    return caption(item->text());
}
inline QString caption(const QMenu& menu) {
    return caption(menu.title());
}

} // namespace puckrush::testing
