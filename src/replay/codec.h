// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recording as bytes, and back: the form the records keep and the replay
// file carries.
//
// The bytes are a zlib stream of a packed form: the start as it is (the
// Singles as their bits), then each list as the gap in ticks from the entry
// before and what changed. A paddle place is told by its rank among the
// places seen so far on that axis, as the step from the last place's rank, or,
// the first time it comes, by its bits: the pointer keeps to the pixels of
// the table, so a match meets a few hundred places on each axis, and most
// ticks' moves come out as two small steps that zlib packs well.
//
// Reading takes bounded memory and time whatever the bytes hold, and never
// trusts them: anything that is not a whole, well-formed recording within
// the limits below is refused.
#include "replay/recording.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace puckrush::replay {

// The packed form's version: raised when the layout of the bytes changes.
inline constexpr int formatVersion = 1;

// The longest match a recording may hold: a day of play at 64 ticks a second.
inline constexpr std::int64_t maxTicks = 24LL * 3600 * 64;
// The packed form's largest size once inflated: well above what maxTicks of
// moves on every tick take.
inline constexpr std::size_t maxPackedBytes = 64 * 1024 * 1024;
// The highest score a recording may hold.
inline constexpr int maxScore = 1'000'000;

// The packed form, compressed.
std::string pack(const Recording& recording);
// The recording in `bytes`, or nothing (`why` says what is wrong).
std::optional<Recording> unpack(std::string_view bytes, std::string* why = nullptr);

// The same without the compression, for the tests and the measures.
std::string encode(const Recording& recording);
std::optional<Recording> decode(std::string_view bytes, std::string* why = nullptr);

// zlib, bounded: nothing when the stream is damaged or inflates past `limit`.
std::string deflate(std::string_view bytes);
std::optional<std::string> inflate(std::string_view bytes, std::size_t limit);

} // namespace puckrush::replay
