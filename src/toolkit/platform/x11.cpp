// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/platform/x11.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace puckrush::toolkit::x11 {

// Reads the first screen from the setup the server sent at connect time; if the setup lists no
// screens, the result is 0.
xcb_window_t rootOf(xcb_connection_t* c) {
    const xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    return it.rem ? it.data->root : 0;
}

xcb_connection_t* qtConnection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_connection_t* connectBeside(xcb_connection_t* qt) {
    xcb_connection_t* c = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    // A connection that failed, or that reaches a server whose first root differs from Qt's, is
    // refused. xcb_connect returns a connection object even when it fails, so it is disconnected
    // in both cases.
    if (xcb_connection_has_error(c) || rootOf(c) != rootOf(qt)) {
        xcb_disconnect(c);
        return nullptr;
    }
    return c;
}

} // namespace puckrush::toolkit::x11
