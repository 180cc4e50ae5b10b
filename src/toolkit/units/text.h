// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's tables hold their texts as std::string_view (UTF-8); the windows show QStrings.
#include <QString>

#include <string_view>

namespace puckrush::toolkit {

inline QString qstr(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace puckrush::toolkit
