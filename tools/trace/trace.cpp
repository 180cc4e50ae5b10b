// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace.h"

#include "engine/engine.h"
#include "engine/recording_host.h"
#include "replay/file.h"
#include "replay/rerun.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace puckrush::trace {
namespace {

using engine::Vars;
using nlohmann::json;

struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Move {
    long long tick;
    float x, y;
};

struct FloatField {
    const char* name;
    float Vars::*member;
};
constexpr std::array<FloatField, 12> floatFields{{
    {"puckx", &Vars::puckx},
    {"pucky", &Vars::pucky},
    {"puckvx", &Vars::puckvx},
    {"puckvy", &Vars::puckvy},
    {"p1x", &Vars::p1x},
    {"p1y", &Vars::p1y},
    {"p1oldx", &Vars::p1oldx},
    {"p1oldy", &Vars::p1oldy},
    {"p2x", &Vars::p2x},
    {"p2y", &Vars::p2y},
    {"p2oldx", &Vars::p2oldx},
    {"p2oldy", &Vars::p2oldy},
}};

struct BoolField {
    const char* name;
    bool Vars::*member;
};
constexpr std::array<BoolField, 3> boolFields{
    {{"hit1", &Vars::hit1}, {"hit2", &Vars::hit2}, {"goal", &Vars::goal}}};

struct ShapeField {
    const char* name;
    engine::Point engine::Shapes::*member;
};
constexpr std::array<ShapeField, 3> shapeFields{{{"puck", &engine::Shapes::puck},
                                                 {"paddle1", &engine::Shapes::paddle1},
                                                 {"paddle2", &engine::Shapes::paddle2}}};

// Field names and keys in messages are JSON strings showing at most maxEcho
// characters of escaped text ("..." marks a cut), so a key holding a newline,
// an escape sequence or a million letters stays one short plain line on the
// terminal. The parser lets only valid UTF-8 through, so the key is cut
// between characters, and never inside an escape.
std::string asJson(std::string_view s) {
    std::string shown;
    std::size_t at = 0;
    while (at < s.size()) {
        std::size_t next = at + 1;
        while (next < s.size() && (static_cast<unsigned char>(s[next]) & 0xC0) == 0x80)
            ++next;
        const std::string one = json(std::string(s.substr(at, next - at))).dump(-1, ' ', true);
        const std::string_view inner = std::string_view(one).substr(1, one.size() - 2);
        if (shown.size() + inner.size() > maxEcho)
            break;
        shown += inner;
        at = next;
    }
    return '"' + shown + '"' + (at < s.size() ? "..." : "");
}

// The largest magnitude that still rounds to a finite float: the float range
// plus half a step, so the saturated values the tool prints (±3.40282347e+38)
// read back.
constexpr double floatLimit = 0x1.ffffffp127;

float number(const json& v, const std::string& what) {
    if (!v.is_number())
        throw BadInput(what + " must be a number");
    const double d = v.get<double>();
    if (!(std::fabs(d) < floatLimit))
        throw BadInput(what + " is beyond the float range of +-3.40282347e+38");
    return static_cast<float>(d);
}

// A whole number from `low` to `high`, or else "`what` must be `rule`". A
// whole number written with a decimal point or an exponent (3.0, 1e2) counts.
long long wholeNumber(const json& v, const std::string& what, long long low, long long high,
                      const std::string& rule) {
    const auto refuse = [&] { return BadInput(what + " must be " + rule); };
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(high))
        throw refuse();
    if (v.is_number_integer()) { // signed or unsigned
        const auto n = v.get<long long>();
        if (n < low || n > high)
            throw refuse();
        return n;
    }
    if (!v.is_number_float())
        throw refuse();
    const double d = v.get<double>();
    if (d != std::floor(d) || d < static_cast<double>(low) || d > static_cast<double>(high))
        throw refuse();
    return static_cast<long long>(d);
}

const json& object(const json& v, const std::string& what) {
    if (!v.is_object())
        throw BadInput(what + " must be an object");
    return v;
}

void readVars(const json& v, Vars& vars) {
    for (const auto& [key, value] : object(v, "\"vars\"").items()) {
        const std::string what = "\"vars\"." + asJson(key);
        bool known = false;
        for (const auto& f : floatFields)
            if (key == f.name) {
                vars.*f.member = number(value, what);
                known = true;
            }
        for (const auto& f : boolFields)
            if (key == f.name) {
                if (!value.is_boolean())
                    throw BadInput(what + " must be true or false");
                vars.*f.member = value.get<bool>();
                known = true;
            }
        if (!known)
            throw BadInput("unknown variable " + asJson(key) + " in \"vars\"");
    }
}

void readShapes(const json& v, engine::Shapes& shapes) {
    for (const auto& [key, value] : object(v, "\"shapes\"").items()) {
        const ShapeField* field = nullptr;
        for (const auto& f : shapeFields)
            if (key == f.name)
                field = &f;
        if (!field)
            throw BadInput("unknown shape " + asJson(key) + " in \"shapes\"");
        const std::string what = "\"shapes\"." + asJson(key);
        if (!value.is_array() || value.size() != 2)
            throw BadInput(what + " must be [left, top]");
        shapes.*field->member = {number(value[0], what + " left"), number(value[1], what + " top")};
    }
}

// Any tick from 1 up: one past the last the tool can run is as good as any
// later one, as neither is reached.
constexpr long long neverReached = maxTicks + 1;

long long moveTick(const json& v, const std::string& what) {
    const std::string rule = "a whole number from 1 up";
    if (v.is_number() && v.get<double>() > double(neverReached) &&
        v.get<double>() == std::floor(v.get<double>()))
        return neverReached;
    return wholeNumber(v, what, 1, neverReached, rule);
}

// One entry of "moves", the `index`-th of the list.
Move toMove(const json& m, std::size_t index) {
    const std::string what = "\"moves\"[" + std::to_string(index) + "]";
    if (!m.is_array() || m.size() != 3)
        throw BadInput(what + " must be three numbers [tick, x, y]");
    return {moveTick(m[0], what + " tick"), number(m[1], what + " x"), number(m[2], what + " y")};
}

struct Run {
    long long ticks = 1;
    std::vector<Move> moves;
};

// `moves` are the entries of "moves", read as the input streamed in.
Run readInput(const json& in, std::vector<Move>&& moves, engine::Engine& eng,
              engine::RecordingHost& host) {
    object(in, "the input");
    Run run;
    for (const auto& [key, value] : in.items()) {
        if (key == "vars") {
            readVars(value, eng.vars);
        } else if (key == "shapes") {
            readShapes(value, eng.shapes);
        } else if (key == "skill") {
            host.skillValue =
                int(wholeNumber(value, "\"skill\"", 0, 100, "a whole number from 0 to 100"));
        } else if (key == "free") {
            host.free = wholeNumber(value, "\"free\"", 0, 1, "0 or 1") == 1;
        } else if (key == "games") {
            const long long g = wholeNumber(value, "\"games\"", 1, 9, "1, 3, 5, 7 or 9");
            if (g % 2 == 0)
                throw BadInput("\"games\" must be 1, 3, 5, 7 or 9");
            host.games = static_cast<int>(g);
        } else if (key == "score") {
            if (!value.is_array() || value.size() != 2)
                throw BadInput("\"score\" must be [player, computer]");
            const std::string rule = "a whole number from 0 to " + std::to_string(maxScore);
            host.scores[0] = int(wholeNumber(value[0], "the player's score", 0, maxScore, rule));
            host.scores[1] = int(wholeNumber(value[1], "the computer's score", 0, maxScore, rule));
        } else if (key == "ticks") {
            run.ticks = wholeNumber(value, "\"ticks\"", 0, maxTicks,
                                    "a whole number from 0 to " + std::to_string(maxTicks));
        } else if (key == "moves") {
            if (!value.is_array())
                throw BadInput("\"moves\" must be a list of [tick, x, y]");
            run.moves = std::move(moves);
        } else {
            throw BadInput("unknown field " + asJson(key));
        }
    }
    // A run scores at most one goal a tick, so no score it prints passes
    // maxScore, and every state it prints reads back.
    const char* sides[] = {"the player's score", "the computer's score"};
    for (int side = 0; side < 2; ++side)
        if (host.scores[side] + run.ticks > maxScore)
            throw BadInput(std::string(sides[side]) + " plus \"ticks\" must be at most " +
                           std::to_string(maxScore));
    // Moves for one tick arrive in list order; sorting once keeps the run linear.
    std::stable_sort(run.moves.begin(), run.moves.end(),
                     [](const Move& a, const Move& b) { return a.tick < b.tick; });
    return run;
}

// The input as the parser sees it: at most maxInputBytes of `source`. A read
// error (standard input closed, a directory) ends the input early and is
// kept, to be reported in place of whatever the parser makes of the cut.
class BoundedInput final : public std::streambuf {
  public:
    explicit BoundedInput(std::streambuf* source) : source_(source) {}

    // Throws BadInput if the input could not be read whole.
    void check() const {
        if (error_)
            throw BadInput("cannot read the input: " + *error_);
        if (tooLong_)
            throw BadInput("the input is longer than " + std::to_string(maxInputBytes) + " bytes");
    }

  protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (!source_ || error_ || tooLong_)
            return traits_type::eof();
        std::streamsize n = 0;
        try {
            n = source_->sgetn(buffer_.data(), std::streamsize(buffer_.size()));
        } catch (const std::system_error& e) {
            error_ = e.code().message();
        } catch (const std::exception& e) {
            error_ = e.what();
        }
        if (n <= 0)
            return traits_type::eof();
        read_ += std::size_t(n);
        if (read_ > maxInputBytes) {
            tooLong_ = true;
            return traits_type::eof();
        }
        setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::streambuf* source_;
    std::array<char, 65536> buffer_{};
    std::size_t read_ = 0;
    bool tooLong_ = false;
    std::optional<std::string> error_;
};

// Builds the input document like nlohmann's own parser, and refuses a key
// repeated within one object, which that parser would let the last one win.
// Each entry of the outermost "moves" list becomes a Move as soon as it ends
// and leaves the document, so with the caps on moves and on other values the
// memory a read takes has a ceiling whatever the input holds.
// A parse error says what went wrong and where.
class Reader final : public nlohmann::json_sax<json> {
  public:
    json document;
    std::vector<Move> moves; // the entries of the outermost "moves", in list order

    bool null() override { return add(nullptr); }
    bool boolean(bool v) override { return add(v); }
    bool number_integer(number_integer_t v) override { return add(v); }
    bool number_unsigned(number_unsigned_t v) override { return add(v); }
    bool number_float(number_float_t v, const string_t&) override { return add(v); }
    bool string(string_t& v) override { return add(std::move(v)); }
    bool binary(binary_t&) override { return false; } // never in JSON text
    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& k) override {
        if (open_.back()->contains(k))
            throw BadInput(asJson(k) + " appears twice in " + container());
        key_ = std::move(k);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& e) override {
        if (e.id == 406) // a number beyond the range of a double
            throw BadInput("the number " + shortened(token) + " in " + where() +
                           " is beyond the range of a double");
        throw BadInput("the input is not JSON (at byte " + std::to_string(position) + ")");
    }

  private:
    // The path of the container being read: "vars", "moves"[3] or, for the
    // outermost object, the input. A path deeper than four steps shows its
    // first two and its last two.
    std::string container() const {
        std::string path;
        const std::size_t n = names_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (n > 4 && i >= 2 && i < n - 2) {
                if (i == 2)
                    path += "...";
                continue;
            }
            path += names_[i];
        }
        if (path.empty())
            return "the input";
        return path.starts_with('[') || path.starts_with('.') ? "the input" + path : path;
    }

    // How many entries an array has had: the entries of "moves" leave it.
    std::size_t entries(const json& array) const {
        return &array == moveList_ ? moves.size() : array.size();
    }

    // Where the parser is: the container's path and the key or index in it.
    std::string where() const {
        if (open_.empty())
            return "the input";
        std::string path = container();
        if (open_.back()->is_array())
            return path + "[" + std::to_string(entries(*open_.back())) + "]";
        if (key_)
            return open_.size() == 1 ? asJson(*key_) : path + "." + asJson(*key_);
        return path;
    }

    static std::string shortened(const std::string& token) {
        return token.size() <= 32 ? token : token.substr(0, 32) + "...";
    }

    // The name of a container about to be opened, as seen from its parent.
    std::string childName() const {
        if (open_.empty())
            return {};
        const json& parent = *open_.back();
        if (parent.is_array())
            return "[" + std::to_string(entries(parent)) + "]";
        std::string name = open_.size() > 1 ? "." : "";
        name += asJson(key_.value_or(""));
        return name;
    }

    json* place(json&& v) {
        if (++held_ > maxOtherValues)
            throw BadInput("the input holds more than " + std::to_string(maxOtherValues) +
                           " values besides its moves");
        if (open_.empty()) {
            document = std::move(v);
            return &document;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            if (&parent == moveList_)
                heldBeforeMove_ = held_ - 1;
            parent.push_back(std::move(v));
            return &parent.back();
        }
        const auto placed = parent.emplace(std::move(key_).value_or(""), std::move(v)).first;
        key_.reset();
        return &placed.value();
    }

    bool add(json&& v) {
        place(std::move(v));
        takeMove();
        return true;
    }

    bool open(json&& container) {
        const bool moveList = open_.size() == 1 && key_ == "moves" && container.is_array();
        names_.push_back(childName());
        open_.push_back(place(std::move(container)));
        if (moveList)
            moveList_ = open_.back();
        return true;
    }

    bool close() {
        open_.pop_back();
        names_.pop_back();
        key_.reset();
        takeMove();
        return true;
    }

    // An entry of "moves" that has just ended becomes a Move and leaves the
    // document.
    void takeMove() {
        if (open_.empty() || open_.back() != moveList_)
            return;
        if (moves.size() == maxMoves)
            throw BadInput("\"moves\" holds more than " + std::to_string(maxMoves) + " moves");
        moves.push_back(toMove(moveList_->back(), moves.size()));
        moveList_->clear();
        held_ = heldBeforeMove_;
    }

    std::vector<json*> open_;        // the containers being read, outermost first
    std::vector<std::string> names_; // each one's name within its parent
    std::optional<std::string> key_; // the key whose value comes next
    json* moveList_ = nullptr;       // the outermost "moves", once it opens
    std::size_t held_ = 0;           // values the document holds
    std::size_t heldBeforeMove_ = 0; // ... before the entry of "moves" being read
};

// A reason as one printable line: every byte that is not printable ASCII as
// \xHH (a path may hold anything), and at most a few lines' worth.
std::string printable(std::string_view why) {
    std::string shown;
    for (const char ch : why.substr(0, 4 * maxEcho)) {
        const auto c = static_cast<unsigned char>(ch);
        char one[5] = {ch, 0};
        if (c < 0x20 || c >= 0x7f)
            std::snprintf(one, sizeof one, "\\x%02x", c);
        shown += one;
    }
    return why.size() > 4 * maxEcho ? shown + "..." : shown;
}

// Numbers are printed so that a float reads back exactly.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// What one tick left, as a line shows it.
struct TickLine {
    const engine::Engine& eng;
    std::array<int, 2> score;
    const std::vector<std::string>& cues;
    int beeps;
    std::optional<engine::Result> result; // the result window this tick showed
};

void writeTick(std::ostream& out, long long n, const TickLine& t) {
    out << "{\"tick\": " << n << ", \"vars\": {";
    const char* sep = "";
    for (const auto& f : floatFields) {
        out << sep << '"' << f.name << "\": " << num(t.eng.vars.*f.member);
        sep = ", ";
    }
    for (const auto& f : boolFields)
        out << sep << '"' << f.name << "\": " << (t.eng.vars.*f.member ? "true" : "false");
    out << "}, \"shapes\": {";
    sep = "";
    for (const auto& f : shapeFields) {
        const engine::Point p = t.eng.shapes.*f.member;
        out << sep << '"' << f.name << "\": [" << num(p.left) << ", " << num(p.top) << ']';
        sep = ", ";
    }
    out << "}, \"score\": [" << t.score[0] << ", " << t.score[1] << "], \"cues\": [";
    sep = "";
    for (const auto& c : t.cues) {
        out << sep << asJson(c);
        sep = ", ";
    }
    out << "], \"beeps\": " << t.beeps << ", \"result\": ";
    if (!t.result)
        out << "null";
    else
        out << (*t.result == engine::Result::Won ? "\"won\"" : "\"lost\"");
    out << "}\n";
}

void writeTick(std::ostream& out, long long n, const engine::Engine& eng,
               const engine::RecordingHost& host) {
    // The first result window shown is the one that stops the tick.
    writeTick(out, n,
              {eng, host.scores, host.cues, host.beeps,
               host.results.empty() ? std::nullopt : std::optional(host.results.front())});
}

int runChecked(std::istream& in, std::ostream& out, std::ostream& err) {
    engine::RecordingHost host;
    engine::Engine eng(host);
    Run r;
    try {
        BoundedInput bounded(in.rdbuf());
        std::istream input(&bounded);
        Reader reader;
        bool parsed = false;
        try {
            parsed = json::sax_parse(input, &reader);
        } catch (const BadInput&) {
            bounded.check(); // a cut input explains the parser's complaint
            throw;
        }
        bounded.check();
        if (!parsed)
            throw BadInput("the input is not JSON");
        r = readInput(reader.document, std::move(reader.moves), eng, host);
    } catch (const BadInput& e) {
        err << "puckrush-trace: " << e.what() << '\n';
        return 2;
    }

    auto move = r.moves.cbegin();
    for (long long n = 1; n <= r.ticks; ++n) {
        for (; move != r.moves.cend() && move->tick <= n; ++move)
            eng.movePlayerPaddle(move->x, move->y);
        host.cues.clear();
        host.beeps = 0;
        eng.tick();
        writeTick(out, n, eng, host);
        if (!out)
            break;
        // The result window stops the tick.
        if (!host.results.empty())
            break;
    }
    if (!out.flush()) {
        err << "puckrush-trace: cannot write the trace to standard output\n";
        return 1;
    }
    return 0;
}

} // namespace

int run(std::istream& in, std::ostream& out, std::ostream& err) {
    try {
        return runChecked(in, out, err);
    } catch (const std::bad_alloc&) {
        err << "puckrush-trace: out of memory\n";
        return 1;
    }
}

int runReplay(const std::string& path, std::ostream& out, std::ostream& err) {
    try {
        std::string why;
        const std::optional<replay::ReplayFile> file = replay::readFile(path, &why);
        if (!file) {
            err << "puckrush-trace: " << printable(why) << '\n';
            return 2;
        }
        replay::Rerun again(file->recording);
        while (!again.done() && out) {
            again.step();
            writeTick(out, again.tick(),
                      {again.engine(),
                       {again.score().player, again.score().computer},
                       again.cues(),
                       again.beeps(),
                       again.result()});
        }
        if (!out.flush()) {
            err << "puckrush-trace: cannot write the trace to standard output\n";
            return 1;
        }
        return 0;
    } catch (const std::bad_alloc&) {
        err << "puckrush-trace: out of memory\n";
        return 1;
    }
}

} // namespace puckrush::trace
