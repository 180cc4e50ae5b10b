// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the game's windows go, settled before the application object exists:
// Qt ends the program with an abort when it cannot open its display, so the
// game looks first and says so in one line instead.
//
// The player's choice stands: a -platform argument, else QT_QPA_PLATFORM. A
// platform Qt has no plugin for ends the game the same way, where Qt would
// abort.
// With neither, the game runs on X whenever an X server is named (DISPLAY, as
// XWayland always is), also inside a Wayland session, as its window rules
// (places, activation, stacking) hold only there; with no X server named, it
// runs natively on Wayland.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace puckrush::app {

// Qt's own options (those QApplication takes out of the command line), taken
// out here as Qt would: the ones with a value take the next argument.
QStringList withoutQtOptions(const QStringList& arguments);

// The environment the choice depends on.
struct Surroundings {
    QString platform;       // QT_QPA_PLATFORM
    QString display;        // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString runtimeDir;     // XDG_RUNTIME_DIR
    // The platforms Qt has a plugin for ("xcb", "offscreen"…); empty when
    // they cannot be told, and then any platform is Qt's to try.
    QStringList platforms;
    static Surroundings now();
};

enum class DisplayKind { X, Wayland };
// Whether a display of that kind can be opened at that address: an X display
// name, or the path of a Wayland socket.
using DisplayProbe = std::function<bool(DisplayKind, const QString& address)>;
// The real probe: connects to the X server, or to the Wayland socket.
bool canOpen(DisplayKind kind, const QString& address);

struct DisplayChoice {
    QString platform;             // to hand Qt as -platform; empty: the player's own choice
    std::optional<QString> fault; // why no display can be opened ("cannot open display …")
};

DisplayChoice chooseDisplay(const QStringList& arguments, const Surroundings& surroundings,
                            const DisplayProbe& probe = canOpen);

} // namespace puckrush::app
