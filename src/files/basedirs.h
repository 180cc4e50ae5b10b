// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folders the game keeps its settings and records in, by the XDG base
// directory rules: $XDG_CONFIG_HOME and $XDG_DATA_HOME when they are
// absolute paths (a relative one is ignored, as the rules say), else
// ~/.config and ~/.local/share under an absolute $HOME. With neither there is
// no such folder, and the game keeps no settings or records for the run
// rather than write at the root of the file system.
#include <QString>

namespace puckrush::files {

// The folder, or an empty string when there is none.
QString configHome();
QString dataHome();

// The one line for stderr ("Puckrush: settings and records are off for this
// run: ..."), or an empty string when both folders are there.
QString missingHomeNotice();

} // namespace puckrush::files
