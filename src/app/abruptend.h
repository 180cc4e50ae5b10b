// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's last chance when it is ended from under its feet: when the
// display goes away (the X server dies or its connection breaks), Qt ends
// the process with exit(1) from inside its event loop, past every window's
// unloading. While an AbruptEnd lives, `keep` runs then, from exit()'s own
// handlers, so the match in play can still be recorded. It must not draw:
// there is no display any more.
#include <functional>

namespace puckrush::app {

class AbruptEnd {
  public:
    explicit AbruptEnd(std::function<void()> keep);
    // A normal end: nothing is run.
    ~AbruptEnd();
    AbruptEnd(const AbruptEnd&) = delete;
    AbruptEnd& operator=(const AbruptEnd&) = delete;

    // What exit() runs; also for the tests.
    static void runNow();
};

} // namespace puckrush::app
