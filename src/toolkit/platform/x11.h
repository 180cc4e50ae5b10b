// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers for the toolkit's own talks with an X server, beside Qt's.
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace puckrush::toolkit::x11 {

// A reply or event from xcb, freed with it.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> own(T* reply) {
    return Reply<T>(reply, &std::free);
}

// The root window of a connection's first screen.
xcb_window_t rootOf(xcb_connection_t* c);

// Qt's connection to the X server, where the game runs on X11; else none.
xcb_connection_t* qtConnection();

// A connection of our own to the server Qt talks to (the display Qt opened,
// with the same root window), so that what the server answers or sends on it
// wakes nobody until we read it; none when that cannot be had.
xcb_connection_t* connectBeside(xcb_connection_t* qt);

} // namespace puckrush::toolkit::x11
