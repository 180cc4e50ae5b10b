// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine trace: reads one JSON object describing a starting state and a
// run, runs the engine without any window and writes one JSON line per tick.
#include <iosfwd>

namespace puckrush::trace {

// The longest run the tool accepts: over 43 hours of play at 64 ticks a second.
inline constexpr long long maxTicks = 10'000'000;
// The highest score accepted in the input.
inline constexpr int maxScore = 1'000'000'000;

// Returns the process exit status: 0; 2 for bad input (one line on `err`,
// nothing on `out`); 1 when `out` cannot be written (one line on `err`).
int run(std::istream& in, std::ostream& out, std::ostream& err);

} // namespace puckrush::trace
