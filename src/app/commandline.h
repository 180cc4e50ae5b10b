// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's command line: --help, --version, --size PERCENT, --mute and a
// replay file to watch, given as --replay FILE or bare (a desktop entry's %f,
// which a launcher drops when there is no file). The parse either yields the
// options of this run or says that the program is to end at once with a
// status (after --help, --version or a bad option).

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>

namespace puckrush::app {

// The sizes a player may choose, in percent of the design size.
inline constexpr std::array<int, 5> sizePercents{100, 150, 200, 250, 300};

struct LaunchOptions {
    std::optional<int> sizePercent; // --size, for this run only
    bool mute = false;              // --mute, for this run only
    // The replay to watch: the path as given, made absolute against the
    // folder the game was started in (kept as given if that folder is gone).
    std::optional<QString> replayFile;
};

// The program ends at once with this status; what it had to say is printed.
struct ExitNow {
    int status = 0;
};

// Parses argv (the program's name first). Help and the version go to standard
// output; a bad command line gives one line of usage on standard error and 2.
std::variant<LaunchOptions, ExitNow> parseCommandLine(const QStringList& arguments);

} // namespace puckrush::app
