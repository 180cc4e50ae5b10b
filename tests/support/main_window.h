// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as the game opens it, for window tests: loaded, shown and
// active, its ticks and frames driven by hand on a clock the test moves, and
// the cues recorded.
#include "mainwindow/form1.h"
#include "sound/sound.h"
#include "toolkit/windows/form.h"

#include <QPointer>

#include <cstdint>

#include <memory>

namespace puckrush::testing {

// The clock of the main windows the tests open, in nanoseconds: it moves
// only when a test moves it.
inline std::int64_t& fakeNowNs() {
    static std::int64_t now = 1'000'000'000;
    return now;
}
inline void advanceClock(std::int64_t ns) {
    fakeNowNs() += ns;
}

inline Form1* openMainWindow() {
    auto* form = new Form1(PlayLoop::Wake::Manual, [] { return fakeNowNs(); });
    form->load();
    form->show();
    toolkit::activate(*form);
    return form;
}

// For the tests of the windows the main window opens: call openMainWindow()
// from init() and closeMainWindow() from cleanup().
struct MainWindowFixture {
    QPointer<Form1> main;
    std::unique_ptr<ScopedRecordingSound> sound;

    void openMainWindow() {
        sound = std::make_unique<ScopedRecordingSound>();
        main = testing::openMainWindow();
    }
    void closeMainWindow() {
        delete main.data();
        sound.reset();
    }
};

} // namespace puckrush::testing
