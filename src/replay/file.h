// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The replay file, `.puckrush`: one match to share, watch or trace.
//
// A small JSON object on one line, written with its keys in this order:
//   {"puckrush-replay": 1, "engine": 1, "nickname": "Ada", "opponent": "Tobbo",
//    "date": "2026-03-01T09:15:00Z", "input": "eNrt..."}
// "puckrush-replay" is the file's format, "engine" the engine that played the
// match, "date" when it ended (UTC); "input" is the recording in its packed
// form (codec.h), in base 64: the engine's state at Start, the settings, and
// each tick's paddle and setting where they changed.
//
// Reading is bounded and never trusts the file: only a regular file (a link
// to one is followed) of at most maxFileBytes is opened, without waiting, and
// only an object of exactly these keys, each once, with values within their
// limits, whose input unpacks whole, is taken. Anything else is refused with
// one plain reason.
#include "replay/recording.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace puckrush::replay {

inline constexpr int fileFormat = 1;
// A day of play on every tick packs into well under this.
inline constexpr std::size_t maxFileBytes = 16 * 1024 * 1024;
// The longest nickname, opponent or date a file may name, in bytes.
inline constexpr std::size_t maxNameBytes = 64;

struct Header {
    int engine = engineVersion;
    std::string nickname;
    std::string opponent;
    std::string date; // ISO 8601, UTC
    friend bool operator==(const Header&, const Header&) = default;
};

struct ReplayFile {
    Header header;
    Recording recording;
    friend bool operator==(const ReplayFile&, const ReplayFile&) = default;
};

// The file's text; the header's engine is the recording's.
std::string fileText(const Header& header, const Recording& recording);
// The replay a file's text holds, or nothing, with why.
std::optional<ReplayFile> parseFile(std::string_view text, std::string* why = nullptr);
// The replay in the file at `path`, or nothing, with why.
std::optional<ReplayFile> readFile(const std::string& path, std::string* why = nullptr);

} // namespace puckrush::replay
