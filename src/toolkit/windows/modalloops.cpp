// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/windows/modalloops.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

namespace puckrush::toolkit {
namespace {

struct Waiting {
    QPointer<QObject> context;
    std::function<void()> then;
};

// The dialogs whose loops run, innermost last.
std::vector<QPointer<QDialog>>& running() {
    static std::vector<QPointer<QDialog>> dialogs;
    return dialogs;
}

std::vector<Waiting>& waiting() {
    static std::vector<Waiting> ends;
    return ends;
}

// Queued, so that what called exec() finishes with its dialog first.
void runWaiting() {
    for (Waiting& end : std::exchange(waiting(), {}))
        if (end.context)
            QTimer::singleShot(0, end.context.data(), std::move(end.then));
}

} // namespace

int execModal(QDialog& dialog) {
    // The window that asked gets the activation back, not whichever window
    // the window manager picks once the dialog is gone.
    QPointer<QWidget> asker = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    running().emplace_back(&dialog);
    const int result = dialog.exec();
    running().pop_back();
    if (asker && asker->isVisible()) {
        asker->raise();
        asker->activateWindow();
    }
    if (running().empty())
        runWaiting();
    return result;
}

bool inModalLoop() {
    return !running().empty();
}

void whenNoModalLoop(QObject& context, std::function<void()> then) {
    if (!inModalLoop()) {
        then();
        return;
    }
    waiting().push_back({&context, std::move(then)});
    for (auto it = running().rbegin(); it != running().rend(); ++it)
        if (*it)
            (*it)->reject();
}

} // namespace puckrush::toolkit
