// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine trace: reads one JSON object describing a starting state and a
// run, runs the engine without any window and writes one JSON line per tick.
#include <cstddef>
#include <iosfwd>
#include <string>

namespace puckrush::trace {

// The longest run the tool accepts: over 43 hours of play at 64 ticks a second.
inline constexpr long long maxTicks = 10'000'000;
// The highest score accepted in the input. A run scores at most one goal a
// tick, so a score plus the ticks asked for may not pass it either: no score
// printed passes it, and every state printed reads back.
inline constexpr int maxScore = 1'000'000'000;

// What one input may hold, so that reading it takes bounded memory: at most
// 64 MiB of text, a million moves, and ten thousand other values (a valid
// input needs fewer than fifty).
inline constexpr std::size_t maxInputBytes = 64 * 1024 * 1024;
inline constexpr std::size_t maxMoves = 1'000'000;
inline constexpr std::size_t maxOtherValues = 10'000;

// Messages echo at most this many characters of a key or an argument.
inline constexpr std::size_t maxEcho = 64;

// Returns the process exit status: 0; 2 for bad or unreadable input (one line
// on `err`, nothing on `out`); 1 when `out` cannot be written or memory runs
// out (one line on `err`).
int run(std::istream& in, std::ostream& out, std::ostream& err);

// The same lines for the match a replay file (`.puckrush`) holds, from its
// Start to its end: what the game showed at each tick. The same statuses.
int runReplay(const std::string& path, std::ostream& out, std::ostream& err);

} // namespace puckrush::trace
