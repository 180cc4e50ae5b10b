// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/platform/heads.h"

#include "toolkit/platform/fastpaths.h"
#include "toolkit/platform/x11.h"

#include <xcb/xinerama.h>

#include <cstdlib>
#include <memory>

namespace puckrush::toolkit {

// Lists the screen rectangles Xinerama reports on Qt's connection, in the server's order. The list
// is empty when there is no X11 connection, when Xinerama is inactive, or when a request gets no
// reply.
std::vector<QRect> displayHeads() {
    xcb_connection_t* c = x11::qtConnection();
    if (!c)
        return {};
    // xcb allocates its replies with malloc, so they are released with std::free.
    const std::unique_ptr<xcb_xinerama_is_active_reply_t, decltype(&std::free)> active(
        xcb_xinerama_is_active_reply(c, xcb_xinerama_is_active(c), nullptr), &std::free);
    if (!active || !active->state)
        return {};
    const std::unique_ptr<xcb_xinerama_query_screens_reply_t, decltype(&std::free)> screens(
        xcb_xinerama_query_screens_reply(c, xcb_xinerama_query_screens(c), nullptr), &std::free);
    if (!screens)
        return {};
    std::vector<QRect> heads;
    // Each screen_info becomes one QRect in pixels: x_org 1920, y_org 0, width 1280, height 1024
    // gives QRect(1920, 0, 1280, 1024).
    for (auto it = xcb_xinerama_query_screens_screen_info_iterator(screens.get()); it.rem;
         xcb_xinerama_screen_info_next(&it))
        heads.emplace_back(it.data->x_org, it.data->y_org, it.data->width, it.data->height);
    return heads;
}

} // namespace puckrush::toolkit
