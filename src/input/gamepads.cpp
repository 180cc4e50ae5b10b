// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/gamepads.h"

#if PUCKRUSH_GAMEPAD
#include "input/sdlgamepads.h"
#endif

#include <QtGlobal>

namespace puckrush::input {

std::unique_ptr<Gamepads> platformGamepads() {
#if PUCKRUSH_GAMEPAD
    // Any non-zero number switches the pads off; an unset or non-numeric value reads as 0 and
    // keeps them.
    if (qEnvironmentVariableIntValue("PUCKRUSH_NO_GAMEPADS") == 0)
        return sdlGamepads();
#endif
    return nullptr;
}

} // namespace puckrush::input
