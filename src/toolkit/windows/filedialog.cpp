// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/windows/filedialog.h"

#include "toolkit/units/twips.h"
#include "toolkit/windows/modalloops.h"
#include "toolkit/windows/placement.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

namespace puckrush::toolkit {
namespace {

// Qt's own file dialog at the design size: 624 × 408 pixels.
constexpr double designWidth = 9360;
// Both sizes are in twips. At zoom 1 toPixels divides by 15, giving 624 × 408; at zoom 2 it
// divides by 7.5, giving 1248 × 816 before fitFileDialog bounds it to the screen.
constexpr double designHeight = 6120;

// The program's quit actions (QAction::QuitRole) that have keys.
QList<QAction*> quitActions() {
    // Every top-level window is searched, and an action found under two windows is listed once.
    // Disabled actions and those without keys are skipped, since no key could press them in the
    // dialog.
    QList<QAction*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        for (QAction* action : window->findChildren<QAction*>())
            if (action->menuRole() == QAction::QuitRole && action->isEnabled() &&
                !action->shortcuts().isEmpty() && !found.contains(action))
                found << action;
    return found;
}

QString askFileName(QWidget& parent, const QString& title, const QString& suggested,
                    const QString& filter, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(&parent, title, suggested, filter);
    dialog.setAcceptMode(mode);
    // Opening asks for a file that exists; saving keeps QFileDialog's default mode, which also
    // accepts a new name.
    if (mode == QFileDialog::AcceptOpen)
        dialog.setFileMode(QFileDialog::ExistingFile);
    fitFileDialog(dialog, parent);
    // The modal dialog shadows the program's own keys; its quit keys work
    // here too. They cancel the dialog, and the program quits once the
    // caller has had its empty answer, never from under the dialog.
    QPointer<QAction> quit;
    for (QAction* action : quitActions()) {
        // Each new action is a child of the dialog and copies only the keys, so it goes with the
        // dialog when this function returns.
        auto* key = new QAction(&dialog);
        key->setShortcuts(action->shortcuts());
        dialog.addAction(key);
        // The lambda holds references to locals; it can fire only inside execModal, while they
        // still live.
        QObject::connect(key, &QAction::triggered, &dialog, [&dialog, &quit, action] {
            quit = action;
            dialog.reject();
        });
    }
    const bool accepted = execModal(dialog) == QDialog::Accepted;
    // A QPointer reads null if the quit action was deleted meanwhile; the rejected dialog then
    // still yields the empty answer below.
    if (quit) {
        // Queued with no delay, the action runs only after the caller has received the empty
        // string and the dialog is gone.
        QTimer::singleShot(0, quit.data(), &QAction::trigger);
        return {};
    }
    if (!accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString startFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty or missing documents location falls back to the home folder.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString askSaveFileName(QWidget& parent, const QString& title, const QString& suggested,
                        const QString& filter) {
    return askFileName(parent, title, suggested, filter, QFileDialog::AcceptSave);
}

QString askOpenFileName(QWidget& parent, const QString& title, const QString& folder,
                        const QString& filter) {
    return askFileName(parent, title, folder, filter, QFileDialog::AcceptOpen);
}

void fitFileDialog(QFileDialog& dialog, const QWidget& over) {
    const QRect room = placement::room(over);
    const QMargins frame = placement::frameOf(dialog);
    // The design size at the zoom is cut to the room less the frame. expandedTo comes last, so the
    // dialog's own minimum wins over a small screen.
    const QSize size = QSize(toPixels(designWidth), toPixels(designHeight))
                           .boundedTo(room.size().shrunkBy(frame))
                           .expandedTo(dialog.minimumSizeHint());
    dialog.resize(size);
    // The frame is added back so that the whole window, title bar included, is centred on the
    // asking window and then pushed inside the room.
    QRect outer(QPoint(), size.grownBy(frame));
    outer.moveCenter(placement::outerRect(over).center());
    dialog.move(placement::keptIn(outer, room).topLeft());
}

} // namespace puckrush::toolkit
