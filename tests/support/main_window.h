// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as the game opens it, for window tests: loaded, shown and
// active, with its tick driven by hand and the cues recorded.
#include "mainwindow/form1.h"
#include "sound/sound.h"
#include "toolkit/windows/form.h"

#include <QPointer>

#include <memory>

namespace puckrush::testing {

inline Form1* openMainWindow() {
    auto* form = new Form1(toolkit::TickDriver::Wake::Manual);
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
