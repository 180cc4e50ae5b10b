// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/file.h"

#include "replay/codec.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace puckrush::replay {
namespace {

using nlohmann::json;

// These are the standard base 64 digits: each digit's value is its index here.
constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string toBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    // Each group of up to three bytes becomes 24 bits, missing bytes as zeros, and is written as
    // four 6-bit digits. A group of `n` bytes keeps n + 1 digits and pads the rest with '='.
    // Example: the one byte 'M' (0x4D) gives "TQ==".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? alphabet[(v >> (18 - 6 * k)) & 0x3f] : '=';
    }
    return out;
}

// Strict: whole groups of four, padding only at the end, no other characters.
std::optional<std::string> fromBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    // Every character outside the alphabet maps to -1, '=' included, so '=' is refused wherever it
    // is not taken as padding.
    std::array<int, 256> value{};
    value.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        value[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::uint32_t v = 0;
        int pad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding is allowed only in the last group, and only as its third or fourth
            // character. It still shifts `v`, so the real digits keep their places.
            if (c == '=' && last && k >= 2) {
                ++pad;
                v <<= 6;
                continue;
            }
            const int d = value[static_cast<unsigned char>(c)];
            // A digit after padding is refused: "QQ=A" fails, while "QQ==" gives the one byte 'A'.
            if (d < 0 || pad > 0)
                return std::nullopt;
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        // Four digits carry three bytes, less one for each '='.
        for (int k = 0; k < 3 - pad; ++k)
            out += static_cast<char>((v >> (16 - 8 * k)) & 0xff);
    }
    return out;
}

// Thrown for every refusal while a file is read, and caught in parseFile and readFile, which turn
// it into `why`.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes one flat object of strings and whole numbers, each key once: nothing
// nested, so a file holds a handful of values whatever its size.
class FlatObject final : public json::json_sax_t {
  public:
    json fields = json::object();

    // Every kind of value but whole numbers and strings is refused by throwing, which ends the
    // parse at once.
    bool null() override { throw Refused("a value of the replay file is null"); }
    bool boolean(bool) override { throw Refused("a value of the replay file is true or false"); }
    bool number_integer(number_integer_t v) override { return add(v); }
    bool number_unsigned(number_unsigned_t v) override { return add(v); }
    bool number_float(number_float_t, const string_t&) override {
        throw Refused("a number of the replay file is not whole");
    }
    bool string(string_t& v) override { return add(std::move(v)); }
    // Returning false stops sax_parse, which then answers false, and parseFile refuses the text as
    // not one object.
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        // depth_ counts the objects open. Only the outermost object may open, so any nesting is
        // refused.
        if (depth_++ > 0)
            throw Refused("the replay file holds an object within its object");
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override { throw Refused("the replay file holds a list"); }
    bool end_array() override { return false; }
    bool key(string_t& k) override {
        // A key is in `fields` only once its value was kept, and every value is either kept or
        // refused, so each repeated key is caught here.
        if (fields.contains(k))
            throw Refused("a key appears twice in the replay file");
        key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        throw Refused("the replay file is not JSON (at byte " + std::to_string(position) + ")");
    }

  private:
    bool add(json v) {
        // A value outside the one object, such as a bare number as the whole text, is refused.
        if (depth_ != 1)
            throw Refused("the replay file is not one object");
        fields[key_] = std::move(v);
        return true;
    }
    int depth_ = 0;
    std::string key_;
};

// Returns a copy of the string under `key`, refused when it is missing, not a string, or longer
// than `most` bytes.
std::string text(const json& fields, const char* key, std::size_t most) {
    const auto at = fields.find(key);
    if (at == fields.end() || !at->is_string())
        throw Refused(std::string("the replay file has no text \"") + key + "\"");
    const auto& s = at->get_ref<const std::string&>();
    if (s.size() > most)
        throw Refused(std::string("the replay file's \"") + key + "\" is too long");
    return s;
}

long long whole(const json& fields, const char* key) {
    const auto at = fields.find(key);
    if (at == fields.end() || !at->is_number_integer())
        throw Refused(std::string("the replay file has no number \"") + key + "\"");
    // nlohmann keeps non-negative numbers as unsigned. Those above the largest int are refused
    // here, so the cast below cannot wrap. Negative numbers are returned as they are, for the
    // callers to check against their own ranges.
    if (at->is_number_unsigned() &&
        at->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        throw Refused(std::string("the replay file's \"") + key + "\" is too large");
    return at->get<long long>();
}

ReplayFile fromFields(const json& fields) {
    constexpr std::array<const char*, 6> keys{"puckrush-replay", "engine", "nickname",
                                              "opponent",        "date",   "input"};
    // Every key must be one of these six, and each one is read below, which throws when it is
    // missing. A file therefore has exactly these keys.
    for (const auto& [key, value] : fields.items())
        if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return key == k; }) ==
            keys.end())
            throw Refused("the replay file has an unknown key");
    if (whole(fields, "puckrush-replay") != fileFormat)
        throw Refused("the replay file is of another format");
    ReplayFile file;
    const long long engine = whole(fields, "engine");
    if (engine < 1 || engine > std::numeric_limits<int>::max())
        throw Refused("the replay file names no engine");
    file.header.engine = static_cast<int>(engine);
    file.header.nickname = text(fields, "nickname", maxNameBytes);
    file.header.opponent = text(fields, "opponent", maxNameBytes);
    file.header.date = text(fields, "date", maxNameBytes);
    // The input may be as long as the file itself. Its bytes are then inflated and decoded under
    // the codec's own limits.
    const std::optional<std::string> packed = fromBase64(text(fields, "input", maxFileBytes));
    if (!packed)
        throw Refused("the replay file's input is not base 64");
    std::string why;
    std::optional<Recording> recording = unpack(*packed, &why);
    if (!recording)
        throw Refused("the replay file's input cannot be read: " + why);
    // The header's engine and the recording's must agree, since fileText writes the recording's
    // engine into the header.
    if (recording->engine != file.header.engine)
        throw Refused("the replay file names another engine than its input");
    file.recording = std::move(*recording);
    return file;
}

// The file's bytes: a regular file, looked at before it is opened and again
// once open, so a device or a FIFO is never opened or waited on.
std::string readBounded(const std::string& path) {
    struct stat before {};
    // stat comes first, so a device or a FIFO is refused without being opened. The size it gives
    // is only a first bound.
    if (::stat(path.c_str(), &before) != 0)
        throw Refused("cannot read " + path + ": " + std::strerror(errno));
    if (!S_ISREG(before.st_mode))
        throw Refused(path + " is not a regular file");
    if (static_cast<std::uint64_t>(before.st_size) > maxFileBytes)
        throw Refused(path + " is larger than a replay file can be");
    // O_NONBLOCK keeps open from waiting on a FIFO put in place after the stat, and O_NOCTTY keeps
    // a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw Refused("cannot read " + path + ": " + std::strerror(errno));
    struct stat opened {};
    std::string bytes;
    const auto refuse = [&](const std::string& why) {
        ::close(fd);
        throw Refused(why);
    };
    // The path may have changed since the stat, so what was opened is checked again before any
    // read.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
        refuse(path + " is not a regular file");
    std::array<char, 65536> chunk{};
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        // A read cut short by a signal is simply tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            refuse("cannot read " + path + ": " + std::strerror(errno));
        if (n == 0)
            break;
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
        // The size is bounded again while reading, for a file that grew after the stat.
        if (bytes.size() > maxFileBytes)
            refuse(path + " is larger than a replay file can be");
    }
    ::close(fd);
    return bytes;
}

} // namespace

std::string fileText(const Header& header, const Recording& recording) {
    const auto quoted = [](const std::string& s) {
        // error_handler_t::replace writes invalid UTF-8 as U+FFFD instead of throwing, so any name
        // can be written.
        return json(s).dump(-1, ' ', false, json::error_handler_t::replace);
    };
    // Key order and spacing are fixed here. The engine written is the recording's own, which
    // fromFields requires the header to match.
    return "{\"puckrush-replay\": " + std::to_string(fileFormat) +
           ", \"engine\": " + std::to_string(recording.engine) +
           ", \"nickname\": " + quoted(header.nickname) +
           ", \"opponent\": " + quoted(header.opponent) + ", \"date\": " + quoted(header.date) +
           ", \"input\": \"" + toBase64(pack(recording)) + "\"}\n";
}

std::optional<ReplayFile> parseFile(std::string_view text, std::string* why) {
    try {
        // The size is checked before parsing, so a text that is too large is never parsed.
        if (text.size() > maxFileBytes)
            throw Refused("the replay file is larger than a replay file can be");
        FlatObject fields;
        if (!json::sax_parse(text, &fields))
            throw Refused("the replay file is not one object");
        return fromFields(fields.fields);
    } catch (const Refused& e) {
        if (why)
            *why = e.what();
    } catch (const std::bad_alloc&) {
        if (why)
            *why = "out of memory";
    }
    return std::nullopt;
}

std::optional<ReplayFile> readFile(const std::string& path, std::string* why) {
    std::string bytes;
    try {
        // readBounded refuses with Refused, so every failure comes back through `why` and never as
        // a throw.
        bytes = readBounded(path);
    } catch (const Refused& e) {
        if (why)
            *why = e.what();
        return std::nullopt;
    }
    return parseFile(bytes, why);
}

} // namespace puckrush::replay
