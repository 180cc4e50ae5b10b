// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box's two links, kept here so they are changed in one place, and
// the routine that hands a link to the desktop. Links are opened by the
// desktop's default handler, never through a command line.
#include <QUrl>

#include <functional>
#include <string_view>

namespace puckrush::links {

inline constexpr std::string_view mail = "mailto:puckrush@example.org";
inline constexpr std::string_view website = "https://puckrush.example.org/";

// Hands a link to whatever opens links; returns whether it was taken.
using Opener = std::function<bool(const QUrl&)>;

// Opens `link` through the current opener. A link nothing can open is
// dropped quietly: the box has nothing to tell the player about it.
void open(std::string_view link);

// Replaces the desktop's handler (tests record instead of launching a
// browser); an empty opener restores the desktop's.
void setOpener(Opener opener);

} // namespace puckrush::links
