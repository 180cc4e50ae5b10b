#pragma once
// The engine trace: reads one JSON object describing a starting state and a
// run, runs the engine without any window and writes one JSON line per tick.
#include <iosfwd>

namespace puckrush::trace {

// Returns the process exit status: 0, or 2 for bad input (one line on `err`,
// nothing on `out`).
int run(std::istream& in, std::ostream& out, std::ostream& err);

} // namespace puckrush::trace
