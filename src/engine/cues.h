// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cues the table itself plays.
#include <string_view>

namespace puckrush::engine::cues {
inline constexpr std::string_view dodge = "sounds\\dodge.wav";     // a paddle strikes the puck
inline constexpr std::string_view woowee = "sounds\\woowee.wav";   // the player scores
inline constexpr std::string_view amIDead = "sounds\\amidead.wav"; // the computer scores
} // namespace puckrush::engine::cues
