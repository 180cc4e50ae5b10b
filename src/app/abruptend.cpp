// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/abruptend.h"

#include <cstdlib>
#include <utility>

namespace puckrush::app {
namespace {

// The one AbruptEnd's work; exit() runs on the thread that called it, which
// is the interface thread for the display's end.
std::function<void()>* pending = nullptr;

void atExit() {
    AbruptEnd::runNow();
}

} // namespace

AbruptEnd::AbruptEnd(std::function<void()> keep) {
    static const bool registered = std::atexit(atExit) == 0;
    (void)registered;
    delete std::exchange(pending, new std::function<void()>(std::move(keep)));
}

AbruptEnd::~AbruptEnd() {
    delete std::exchange(pending, nullptr);
}

void AbruptEnd::runNow() {
    // Run once: whatever it does may end in exit() again.
    if (std::function<void()>* keep = std::exchange(pending, nullptr)) {
        (*keep)();
        delete keep;
    }
}

} // namespace puckrush::app
