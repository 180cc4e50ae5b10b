// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding a cue file: the path's parts are separated by backslashes and each is
// matched against the folder's entries without regard to letter case. The
// roots are tried in order and the first that holds the file wins; when none
// does, the first entry of that name of another kind (a folder, a pipe, a
// broken link) is the answer, so that the file check names what is wrong. A
// path that is absolute or has a ".." part is refused, so a lookup never
// leaves its roots.
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace puckrush {

std::optional<QString> resolveCue(std::string_view path, const QStringList& searchRoots);

// The working folder, the executable's folder, then the installed data folder
// (share/games/puckrush beside the installation's games folder).
QStringList cueSearchRoots();

} // namespace puckrush
