// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SDL2's game controllers as the game's pads (built with PUCKRUSH_GAMEPAD).
#include "input/gamepads.h"

#include <QString>

#include <memory>

namespace puckrush::input {

enum class PadKinds {
    All,         // every game controller SDL knows
    VirtualOnly, // SDL's own in-process virtual ones alone (tests)
};

// The pads SDL offers, the device folder watched for new ones; null where
// SDL's game-controller subsystem cannot start.
std::unique_ptr<Gamepads> sdlGamepads(PadKinds kinds = PadKinds::All,
                                      const QString& deviceFolder = QStringLiteral("/dev/input"));

} // namespace puckrush::input
