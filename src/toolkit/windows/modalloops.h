// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A modal dialog asked with exec() runs its own event loop, and the game's
// code waits inside it (the Export file dialog, the Forget question). Whatever
// the loop delivers meanwhile (a quit signal above all) must not delete the
// dialog, or the window it stands on, under that loop. So the game runs such
// dialogs here, and an end that would unload the windows first closes the
// open ones and comes back once the last of their loops has returned.
#include <QPointer>

#include <functional>

class QDialog;
class QObject;

namespace puckrush::toolkit {

// dialog.exec(), known to whenNoModalLoop. The window the dialog stands on
// is made the active one again once it has closed.
int execModal(QDialog& dialog);

// Whether an execModal loop runs now, under the caller.
bool inModalLoop();

// Runs `then` at once when no execModal loop runs. Otherwise cancels every
// open one (as Cancel or Esc would) and runs `then` from the outer event loop
// once they have all returned, unless `context` is gone by then.
void whenNoModalLoop(QObject& context, std::function<void()> then);

} // namespace puckrush::toolkit
