// SPDX-License-Identifier: GPL-3.0-or-later
#include "size/size.h"

#include "app/commandline.h"
#include "toolkit/units/twips.h"
#include "toolkit/windows/form.h"
#include "toolkit/windows/placement.h"
#include "toolkit/windows/zoom.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>

namespace puckrush::size {
namespace {

// Shared by apply, step and the menu's check marks. It starts at 100, to match the windows as
// built.
int percentNow = 100;

bool isSize(int percent) {
    return std::find(app::sizePercents.begin(), app::sizePercents.end(), percent) !=
           app::sizePercents.end();
}

// The next size from the current one in `direction` (+1 larger, -1 smaller)
// that fits, if any.
void step(int direction, const QWidget& window, QSizeF outerTwips) {
    // Larger tries each size above the current one, and Smaller each below it, nearest first.
    // Sizes that do not fit are skipped. When none fits, nothing changes.
    const auto& sizes = app::sizePercents;
    const auto here = std::find(sizes.begin(), sizes.end(), percentNow);
    if (direction > 0) {
        for (auto it = here + 1; it < sizes.end(); ++it)
            if (fits(*it, window, outerTwips)) {
                apply(*it);
                return;
            }
    } else {
        // The pre-decrement moves off the current size before it is tested, so Smaller never
        // reapplies the same size.
        for (auto it = here; it != sizes.begin();)
            if (fits(*--it, window, outerTwips)) {
                apply(*it);
                return;
            }
    }
}

} // namespace

int current() {
    return percentNow;
}

// Reapplying the current size returns true without emitting, so listeners such as the keeper see
// only real changes.
bool apply(int percent) {
    if (!isSize(percent))
        return false;
    if (percent == percentNow)
        return true;
    percentNow = percent;
    toolkit::setZoom(percent / 100.0);
    // Emitted after the zoom is set, so handlers already see the windows at the new size.
    emit static_cast<Notifier*>(notifier())->changed(percent);
    return true;
}

// Created on the first call and never deleted. Callers cast the result back to Notifier to connect
// to changed.
QObject* notifier() {
    static Notifier* const one = new Notifier; // lives as long as the program
    return one;
}

// The design outer size, less the frame allowance, is converted to pixels at the zoom. The
// window's real frame is then added around it.
QSize neededPixels(int percent, QSizeF outerTwips, QMargins frame) {
    const double zoom = percent / 100.0;
    const QSize window(toolkit::toPixelsAt(outerTwips.width() - toolkit::frameAllowanceX, zoom),
                       toolkit::toPixelsAt(outerTwips.height() - toolkit::frameAllowanceY, zoom));
    return window.grownBy(frame);
}

bool fits(int percent, const QWidget& window, QSizeF outerTwips) {
    // The first size fits without any measuring, so Smaller and largestFitting always have
    // somewhere to land.
    if (percent == app::sizePercents.front())
        return true;
    const QSize room = toolkit::placement::room(window).size();
    const QSize needed = neededPixels(percent, outerTwips, toolkit::placement::frameOf(window));
    // Both width and height must fit the room of the window's screen.
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// A percent that is not one of the sizes gives the first size without calling fitsAt.
int largestFitting(int percent, const std::function<bool(int)>& fitsAt) {
    const auto& sizes = app::sizePercents;
    auto it = std::find(sizes.begin(), sizes.end(), percent);
    if (it == sizes.end())
        return sizes.front();
    // The first size is never passed to fitsAt. It is returned whenever every larger size fails.
    while (it != sizes.begin() && !fitsAt(*it))
        --it;
    return *it;
}

// The warning appears only when the size is lowered. apply then emits changed only if the result
// differs from the current size.
void applyFitting(int percent, const std::function<bool(int)>& fitsAt, const char* whose) {
    const int fitting = largestFitting(percent, fitsAt);
    if (fitting != percent)
        qWarning("Puckrush: %s size %d%% does not fit this screen; %d%% for this run", whose,
                 percent, fitting);
    apply(fitting);
}

QMenu* addMenu(QMenu& options, QWidget& window, QSizeF outerTwips) {
    QMenu* menu = options.addMenu(QCoreApplication::translate("puckrush::size", "Size"));
    menu->setObjectName(QStringLiteral("Size"));
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    // Each size item carries its percent as data. The step items carry none, which is how follow
    // tells them apart.
    for (const int percent : app::sizePercents) {
        QAction* item = menu->addAction(
            QCoreApplication::translate("puckrush::size", "%1%", "a size, as 150%").arg(percent));
        item->setCheckable(true);
        item->setChecked(percent == percentNow);
        item->setData(percent);
        group->addAction(item);
        // The menu is the connection's context, so the connection ends when the menu is destroyed.
        QObject::connect(item, &QAction::triggered, menu, [percent] { apply(percent); });
    }
    // The keys work in every window of the game, the dialogs that keep the
    // focus included, and each shows on its item: Ctrl+0 on the design size,
    // the steps on items of their own below the sizes.
    const auto everywhere = [&window](QAction* item, const char* name, QList<QKeySequence> keys) {
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcuts(keys);
        item->setShortcutContext(Qt::ApplicationShortcut);
        window.addAction(item);
    };
    everywhere(menu->actions().front(), "sizeDesign", {QKeySequence(Qt::CTRL | Qt::Key_0)});
    menu->addSeparator();
    struct Step {
        const char* caption;
        const char* name;
        QList<QKeySequence> keys;
        int direction;
    };
    // Ctrl++ and Ctrl+= both trigger Larger.
    const Step steps[] = {
        {QT_TRANSLATE_NOOP("puckrush::size", "Larger"),
         "sizeLarger",
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         1},
        {QT_TRANSLATE_NOOP("puckrush::size", "Smaller"),
         "sizeSmaller",
         {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
         -1},
    };
    for (const Step& s : steps) {
        QAction* item = menu->addAction(QCoreApplication::translate("puckrush::size", s.caption));
        everywhere(item, s.name, s.keys);
        const int direction = s.direction;
        // `window` is captured by reference, so it must outlive these actions. outerTwips is
        // copied.
        QObject::connect(item, &QAction::triggered, menu,
                         [direction, &window, outerTwips] { step(direction, window, outerTwips); });
    }

    // The separator and the step items have no data and are skipped. Each size item is checked and
    // greyed anew.
    const auto follow = [menu, &window, outerTwips] {
        for (QAction* item : menu->actions()) {
            if (!item->data().isValid())
                continue;
            const int percent = item->data().toInt();
            item->setChecked(percent == percentNow);
            item->setEnabled(fits(percent, window, outerTwips));
        }
    };
    follow();
    // Re-checked on each opening, since the room depends on the screen the window is on at that
    // moment.
    QObject::connect(menu, &QMenu::aboutToShow, menu, follow);
    // Also refreshed after every change, so a change made with the keys updates the check mark
    // without opening the menu.
    QObject::connect(static_cast<Notifier*>(notifier()), &Notifier::changed, menu, follow);
    return menu;
}

} // namespace puckrush::size
