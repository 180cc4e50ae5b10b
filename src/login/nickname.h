// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The nickname rule, shared by the login dialog and the settings it is kept in.
#include <QString>

namespace puckrush {

// The nickname box lets through letters, blank and backspace only.
constexpr bool nicknameKeyPasses(int keyAscii) {
    return (keyAscii >= 'A' && keyAscii <= 'Z') || (keyAscii >= 'a' && keyAscii <= 'z') ||
           keyAscii == 8 || keyAscii == ' ';
}

// Typing stops at this many characters.
inline constexpr int nicknameLength = 15;

// Apply and Close refuse only the empty name and a single blank; nothing is trimmed.
inline bool nicknameRefused(const QString& name) {
    return name.isEmpty() || name == QStringLiteral(" ");
}

} // namespace puckrush
