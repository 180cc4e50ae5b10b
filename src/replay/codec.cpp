// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/codec.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace puckrush::replay {
namespace {

// The Singles of the engine's state, in the order they are packed.
constexpr std::array<float engine::Vars::*, 12> floatVars{
    &engine::Vars::puckx, &engine::Vars::pucky, &engine::Vars::puckvx, &engine::Vars::puckvy,
    &engine::Vars::p1x,   &engine::Vars::p1y,   &engine::Vars::p1oldx, &engine::Vars::p1oldy,
    &engine::Vars::p2x,   &engine::Vars::p2y,   &engine::Vars::p2oldx, &engine::Vars::p2oldy};
// The three latches go in one byte, the first in its lowest bit: hit1 is 1, hit2 is 2 and goal is
// 4, so decode refuses any latch byte above 7.
constexpr std::array<bool engine::Vars::*, 3> boolVars{&engine::Vars::hit1, &engine::Vars::hit2,
                                                       &engine::Vars::goal};
// Each shape's Point is packed as two Singles, its left and then its top.
constexpr std::array<engine::Point engine::Shapes::*, 3> shapes{
    &engine::Shapes::puck, &engine::Shapes::paddle1, &engine::Shapes::paddle2};

// The places an axis may rank: past these, a new place is always told by its bits.
constexpr std::size_t maxRanked = 4096;

// A float's bits as a key whose order is the order of the numbers (-0 just before +0).
std::uint32_t keyOf(float v) {
    // A negative number has its sign bit set, and a larger magnitude gives larger bits, so all its
    // bits are flipped to reverse that order and land below 0x8000'0000. A non-negative number
    // keeps its bits with the sign bit set, landing above. Example: +0 becomes 0x8000'0000 and -0
    // becomes 0x7fff'ffff.
    const auto bits = std::bit_cast<std::uint32_t>(v);
    return (bits & 0x8000'0000u) ? ~bits : bits | 0x8000'0000u;
}
float fromKey(std::uint32_t key) {
    // This undoes keyOf. A key with the top bit set came from a non-negative number and only loses
    // that bit; any other key was flipped whole and is flipped back.
    return std::bit_cast<float>((key & 0x8000'0000u) ? key & 0x7fff'ffffu : ~key);
}

std::uint64_t zigzag(std::int64_t v) {
    // Small magnitudes of either sign become small unsigned numbers, which take one byte: 0, -1,
    // 1, -2 and 2 become 0, 1, 2, 3 and 4. The shift by 63 gives all ones for a negative value and
    // zero otherwise.
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t unzigzag(std::uint64_t v) {
    // This is the inverse of zigzag. Example: 3 gives 1 ^ -1, which is -2.
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// The places seen on one axis, in order.
class Axis {
  public:
    // An axis starts out knowing the paddle's starting place, so the first move can already be a
    // step when the paddle stays there.
    explicit Axis(float first) { keys_.push_back(keyOf(first)); }
    std::optional<std::int64_t> rank(float v) const { return rankOf(keyOf(v)); }
    std::optional<std::int64_t> rankOf(std::uint32_t key) const {
        // keys_ stays sorted and without repeats, so a place's rank is its index, found by binary
        // search. A place never added has no rank.
        const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
        if (at == keys_.end() || *at != key)
            return std::nullopt;
        return at - keys_.begin();
    }
    std::int64_t size() const { return static_cast<std::int64_t>(keys_.size()); }
    float at(std::int64_t rank) const { return fromKey(keys_[static_cast<std::size_t>(rank)]); }
    void add(float v) {
        // Past maxRanked places the axis stops growing, which keeps its search and insertion
        // bounded whatever the bytes hold. From then on, places not yet added are always told by
        // their bits.
        if (keys_.size() >= maxRanked)
            return;
        const std::uint32_t key = keyOf(v);
        // Inserting a place raises the rank of every place above it. Steps stay right because
        // Writer and Reader add the same places in the same order, and each step is taken from
        // ranks looked up afresh.
        keys_.insert(std::lower_bound(keys_.begin(), keys_.end(), key), key);
    }

  private:
    std::vector<std::uint32_t> keys_;
};

class Writer {
  public:
    std::string bytes;

    // The number is written in base 128: seven bits a byte, lowest first, with the top bit set on
    // every byte but the last. Example: 300 is 0x12C, written as 0xAC and then 0x02.
    void number(std::uint64_t v) {
        while (v >= 0x80) {
            bytes.push_back(static_cast<char>((v & 0x7f) | 0x80));
            v >>= 7;
        }
        bytes.push_back(static_cast<char>(v));
    }
    void byte(std::uint8_t v) { bytes.push_back(static_cast<char>(v)); }
    void single(float v) {
        // The bits are written lowest byte first, so the value comes back exactly, -0 included.
        const auto bits = std::bit_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            byte(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void point(engine::Point p) {
        single(p.left);
        single(p.top);
    }
    void settings(const Settings& s) {
        number(static_cast<std::uint64_t>(s.skill));
        byte(s.paddleFree ? 1 : 0);
        number(static_cast<std::uint64_t>(s.games));
    }
    void score(const Score& s) {
        number(static_cast<std::uint64_t>(s.player));
        number(static_cast<std::uint64_t>(s.computer));
    }
    // `v` after `last` on `axis`.
    // A place is stepped to from the last by ranks when both are ranked.
    void place(Axis& axis, float last, float v) {
        const auto from = axis.rank(last);
        const auto to = axis.rank(v);
        // When both places are ranked, the code is even: the rank difference, zigzagged and
        // shifted left once. Example: with 10, 20 and 30 seen, going from 30 (rank 2) to 10 (rank
        // 0) is a step of -2, zigzag 3, code 6.
        if (from && to) {
            number(zigzag(*to - *from) << 1);
            return;
        }
        // Otherwise the code is exactly 1 and the bits follow. A known `v` takes this path too
        // when `last` has no rank, which happens only once the axis was full when `last` first
        // came.
        number(1);
        single(v);
        // Only a place not seen before is added, under the same test that Reader::place uses, so
        // the two axes stay alike.
        if (!to)
            axis.add(v);
    }
};

// Reads the packed form; after the first fault every read gives nothing and
// `why` keeps that fault.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::string why;

    bool ok() const { return why.empty(); }
    bool atEnd() const { return at_ == bytes_.size(); }
    // Only the first fault is kept, so `why` tells where reading first went wrong.
    bool fail(const char* what) {
        if (why.empty())
            why = what;
        return false;
    }

    std::uint64_t number() {
        std::uint64_t v = 0;
        // A 64-bit number needs at most ten bytes, at shifts 0 to 63.
        for (int shift = 0; shift < 64; shift += 7) {
            if (!ok() || at_ >= bytes_.size()) {
                fail("the recording is cut short");
                return 0;
            }
            const auto b = static_cast<std::uint8_t>(bytes_[at_++]);
            // Each number has one form only: its shortest.
            if ((shift > 0 && b == 0) || (shift == 63 && b > 1))
                break;
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
        fail("a number in the recording is too long or not in its shortest form");
        return 0;
    }
    // A whole number from low to high.
    std::int64_t number(std::int64_t low, std::int64_t high, const char* what) {
        const std::uint64_t v = number();
        if (!ok())
            return low;
        // On a fault the answer is `low`, so a caller always gets an in-range value and must ask
        // ok() for the fault. The unsigned test also catches values of 2^63 and more, which turn
        // negative when cast.
        if (v > static_cast<std::uint64_t>(high) || static_cast<std::int64_t>(v) < low) {
            fail(what);
            return low;
        }
        return static_cast<std::int64_t>(v);
    }
    std::uint8_t byte() {
        if (!ok() || at_ >= bytes_.size()) {
            fail("the recording is cut short");
            return 0;
        }
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    bool flag() {
        const std::uint8_t b = byte();
        if (b > 1)
            fail("a switch in the recording is neither on nor off");
        return b == 1;
    }
    float single() {
        std::uint32_t bits = 0;
        // When byte() runs out it answers 0, so `bits` is then meaningless, but the fault is
        // already kept.
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(byte()) << (8 * i);
        const float v = std::bit_cast<float>(bits);
        // NaN and the infinities are refused, so every Single a recording yields is finite.
        if (!std::isfinite(v)) {
            fail("a number in the recording is not finite");
            return 0;
        }
        return v;
    }
    engine::Point point() {
        // Left is read in a statement of its own, so the bytes are taken in the order
        // Writer::point wrote them.
        const float left = single();
        return {left, single()};
    }
    Settings settings() {
        Settings s;
        s.skill = static_cast<int>(number(0, 100, "a skill is not from 0 to 100"));
        s.paddleFree = flag();
        s.games = static_cast<int>(number(1, 9, "a match length is not 1, 3, 5, 7 or 9"));
        // The range lets 2, 4, 6 and 8 through; this parity test leaves only the odd lengths.
        if (s.games % 2 == 0)
            fail("a match length is not 1, 3, 5, 7 or 9");
        return s;
    }
    Score score() {
        // The player's score is read first, in the order Writer::score wrote it.
        const int player = static_cast<int>(number(0, maxScore, "a score is too high"));
        return {player, static_cast<int>(number(0, maxScore, "a score is too high"))};
    }
    float place(Axis& axis, float last) {
        const std::uint64_t code = number();
        if (!ok())
            return last;
        // An odd code must be exactly 1, with the bits to follow; an even code is a step.
        if (code & 1) {
            if (code != 1) {
                fail("a paddle place is neither a step nor a number");
                return last;
            }
            const float v = single();
            const bool known = axis.rank(v).has_value();
            // When the place is known and `last` is ranked, the writer would have stepped there.
            // Bits here would be a second packed form of the same recording, so they are refused.
            if (known && axis.rank(last)) {
                fail("a paddle place seen before is told again");
                return last;
            }
            // Only a place not seen before is added, under the same test the writer uses, so the
            // axes stay alike.
            if (!known)
                axis.add(v);
            return v;
        }
        const auto from = axis.rank(last);
        // A step needs `last` to be ranked; without a rank, -1 falls to the range check. Example:
        // code 6 from rank 2 gives 2 + unzigzag(3), which is rank 0.
        const std::int64_t rank = from ? *from + unzigzag(code >> 1) : -1;
        if (rank < 0 || rank >= axis.size()) {
            fail("a paddle place is beyond those seen");
            return last;
        }
        return axis.at(rank);
    }
    // The count of a list, at most `most`.
    std::size_t count(std::int64_t most) {
        return static_cast<std::size_t>(number(0, most, "a list is longer than the match"));
    }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

} // namespace

std::string encode(const Recording& r) {
    Writer w;
    // The start is written field by field, in the order decode reads it: version, engine, the
    // twelve Singles, the latch byte, the three shapes, score, settings, length in ticks and final
    // score.
    w.number(formatVersion);
    w.number(static_cast<std::uint64_t>(r.engine));
    for (auto member : floatVars)
        w.single(r.start.vars.*member);
    std::uint8_t latches = 0;
    for (std::size_t i = 0; i < boolVars.size(); ++i)
        latches |= static_cast<std::uint8_t>((r.start.vars.*boolVars[i] ? 1 : 0) << i);
    w.byte(latches);
    for (auto member : shapes)
        w.point(r.start.shapes.*member);
    w.score(r.start.score);
    w.settings(r.start.settings);
    w.number(static_cast<std::uint64_t>(r.ticks));
    w.score(r.final);

    // Both axes begin with the paddle's starting place, as in decode, and each move is ranked
    // against the place before it.
    engine::Point last = r.start.shapes.paddle1;
    Axis xs(last.left), ys(last.top);
    std::int64_t tick = 0;
    w.number(r.paddle.size());
    for (const PaddleMove& m : r.paddle) {
        // Each list stores gaps from the entry before, starting from tick 0, so most gaps are
        // small. decode refuses any gap that does not fit, so each list's ticks have to climb
        // within 0 to `ticks`.
        w.number(static_cast<std::uint64_t>(m.tick - tick));
        w.place(xs, last.left, m.at.left);
        w.place(ys, last.top, m.at.top);
        tick = m.tick;
        last = m.at;
    }
    tick = 0;
    w.number(r.changes.size());
    for (const SettingsChange& c : r.changes) {
        w.number(static_cast<std::uint64_t>(c.tick - tick));
        w.settings(c.settings);
        tick = c.tick;
    }
    tick = 0;
    w.number(r.pauses.size());
    for (const std::int64_t p : r.pauses) {
        w.number(static_cast<std::uint64_t>(p - tick));
        tick = p;
    }
    return std::move(w.bytes);
}

std::optional<Recording> decode(std::string_view bytes, std::string* why) {
    Reader in(bytes);
    Recording r;
    const auto refuse = [&]() -> std::optional<Recording> {
        if (why)
            *why = in.why;
        return std::nullopt;
    };
    // number() gives back `low` on a fault, here formatVersion itself, so only ok() tells a wrong
    // or missing version.
    if (in.number(formatVersion, formatVersion, "the recording is of another format") !=
            formatVersion ||
        !in.ok())
        return refuse();
    r.engine = static_cast<int>(
        in.number(1, std::numeric_limits<int>::max(), "the recording names no engine"));
    for (auto member : floatVars)
        r.start.vars.*member = in.single();
    const std::uint8_t latches = in.byte();
    if (latches > 7)
        in.fail("the latches of the recording are not latches");
    for (std::size_t i = 0; i < boolVars.size(); ++i)
        r.start.vars.*boolVars[i] = (latches >> i) & 1;
    for (auto member : shapes)
        r.start.shapes.*member = in.point();
    r.start.score = in.score();
    r.start.settings = in.settings();
    r.ticks = in.number(0, maxTicks, "the recording is longer than a day");
    r.final = in.score();
    // The lists are bounded by r.ticks, so reading stops here if the start is already wrong.
    if (!in.ok())
        return refuse();

    engine::Point last = r.start.shapes.paddle1;
    Axis xs(last.left), ys(last.top);
    std::int64_t tick = 0;
    // Each count is at most the match length, and each entry reads at least one byte. A count that
    // the bytes cannot back therefore ends at the first read past them.
    const std::size_t moves = in.count(r.ticks);
    for (std::size_t i = 0; i < moves && in.ok(); ++i) {
        // A gap from 1 to what is left of the match keeps the moves strictly later and inside it.
        // Once the last tick is reached the range is empty, so any further move is refused.
        tick += in.number(1, r.ticks - tick, "a paddle move lies outside the match");
        last = {in.place(xs, last.left), in.place(ys, last.top)};
        r.paddle.push_back({tick, last});
    }
    tick = 0;
    const std::size_t changes = in.count(r.ticks);
    for (std::size_t i = 0; i < changes && in.ok(); ++i) {
        tick += in.number(1, r.ticks - tick, "a change of settings lies outside the match");
        r.changes.push_back({tick, in.settings()});
    }
    tick = 0;
    // Pauses may fall at tick 0 and may share a tick through gaps of 0, so there can be one more
    // pause than there are ticks.
    const std::size_t pauses = in.count(r.ticks + 1);
    for (std::size_t i = 0; i < pauses && in.ok(); ++i) {
        tick += in.number(0, r.ticks - tick, "a pause lies outside the match");
        r.pauses.push_back(tick);
    }
    // Leftover bytes are refused too, so only the exact packed form of a recording is accepted.
    if (in.ok() && !in.atEnd())
        in.fail("the recording goes on past its end");
    if (!in.ok())
        return refuse();
    return r;
}

std::string deflate(std::string_view bytes) {
    // compressBound is the most that compress2 can need, so one call does it. An empty string
    // tells that zlib failed.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

std::optional<std::string> inflate(std::string_view bytes, std::size_t limit) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    // zlib takes at most UINT32_MAX bytes at once. A longer input is cut here and then refused
    // below, since it cannot be whole.
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(bytes.size(), UINT32_MAX));
    std::string out;
    std::array<char, 65536> chunk{};
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        status = ::inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        const std::size_t made = chunk.size() - z.avail_out;
        // The limit is tested before appending, so the output never grows past `limit`; going over
        // it ends the loop as an error.
        if (out.size() + made > limit) {
            status = Z_MEM_ERROR;
            break;
        }
        out.append(chunk.data(), made);
        if (status == Z_OK && made == 0 && z.avail_in == 0)
            status = Z_BUF_ERROR; // the stream ends before its end
    }
    // Nothing may follow the stream.
    const bool whole = status == Z_STREAM_END && z.avail_in == 0 && bytes.size() <= UINT32_MAX;
    // This runs on every path after a successful inflateInit, so zlib's state is always released.
    inflateEnd(&z);
    if (!whole)
        return std::nullopt;
    return out;
}

std::string pack(const Recording& recording) {
    return deflate(encode(recording));
}

std::optional<Recording> unpack(std::string_view bytes, std::string* why) {
    // The inflated form may be at most maxPackedBytes; it is then decoded with decode's own
    // limits.
    const std::optional<std::string> packed = inflate(bytes, maxPackedBytes);
    if (!packed) {
        if (why)
            *why = "the recording is not a whole zlib stream of at most 64 MiB";
        return std::nullopt;
    }
    return decode(*packed, why);
}

} // namespace puckrush::replay
