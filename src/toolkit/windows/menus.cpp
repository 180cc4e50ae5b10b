// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/windows/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace puckrush::toolkit {
namespace {

// Where the access key goes in `caption`, or -1.
qsizetype accessKeyAt(const QString& caption, const QSet<QChar>& taken) {
    // A letter counts as free when its lowercase is not in `taken`, which holds lowercase keys
    // only, so "S" and "s" clash.
    const auto free = [&](qsizetype i) {
        return caption[i].isLetter() && !taken.contains(caption[i].toLower());
    };
    // Word starts come first: for "Save As" with 's' taken, index 0 is refused and index 5 ('A',
    // after a space) is returned.
    for (qsizetype i = 0; i < caption.size(); ++i)
        if ((i == 0 || caption[i - 1].isSpace()) && free(i))
            return i;
    // Digits and symbols are never free, so "100%" returns -1.
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (free(i))
            return i;
    return -1;
}

// The key a caption has already: the character after a single '&'.
QChar accessKeyOf(const QString& caption) {
    // Stopping before the last character means a trailing '&' gives no key.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toLower();
        // Skipping the second '&' keeps "&&x" from giving 'x'.
        ++i; // "&&" is an ampersand
    }
    return {};
}

} // namespace

void giveAccessKeys(QWidget& menus) {
    const QList<QAction*> actions = menus.actions();
    // Existing keys are collected before any are given, so a new key avoids those of later
    // siblings too.
    QSet<QChar> taken;
    for (const QAction* action : actions)
        if (const QChar key = accessKeyOf(action->text()); !key.isNull())
            taken.insert(key);
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        QString caption = action->text();
        if (accessKeyOf(caption).isNull()) {
            if (const qsizetype at = accessKeyAt(caption, taken); at >= 0) {
                taken.insert(caption[at].toLower());
                caption.insert(at, u'&');
                action->setText(caption);
            }
        }
        // Each submenu starts its own `taken` set, so keys need differ only among siblings.
        if (QMenu* submenu = action->menu())
            giveAccessKeys(*submenu);
    }
}

void openMenusByF10(QWidget& window, QMenuBar& bar) {
    auto* open = new QAction(&bar);
    open->setObjectName(QStringLiteral("openMenus"));
    open->setShortcut(QKeySequence(Qt::Key_F10));
    open->setShortcutContext(Qt::WindowShortcut);
    window.addAction(open);
    // The action is parented to the bar but added to `window`, so F10 works anywhere in that
    // window.
    QObject::connect(open, &QAction::triggered, &bar, [&bar] {
        for (QAction* menu : bar.actions())
            if (menu->isVisible() && menu->isEnabled() && !menu->isSeparator()) {
                bar.setActiveAction(menu);
                return;
            }
    });
}

} // namespace puckrush::toolkit
