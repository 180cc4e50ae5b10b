// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace.h"

#include "engine/engine.h"
#include "engine/recording_host.h"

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

// Field names and keys in messages are JSON strings, so a key holding a
// newline or an escape sequence stays one plain line on the terminal.
std::string asJson(const std::string& s) {
    return json(s).dump(-1, ' ', true);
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

std::vector<Move> readMoves(const json& v) {
    if (!v.is_array())
        throw BadInput("\"moves\" must be a list of [tick, x, y]");
    std::vector<Move> moves;
    moves.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const json& m = v[i];
        const std::string what = "\"moves\"[" + std::to_string(i) + "]";
        if (!m.is_array() || m.size() != 3)
            throw BadInput(what + " must be three numbers [tick, x, y]");
        moves.push_back(
            {moveTick(m[0], what + " tick"), number(m[1], what + " x"), number(m[2], what + " y")});
    }
    // Moves for one tick arrive in list order; sorting once keeps the run linear.
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Move& a, const Move& b) { return a.tick < b.tick; });
    return moves;
}

struct Run {
    long long ticks = 1;
    std::vector<Move> moves;
};

Run readInput(const json& in, engine::Engine& eng, engine::RecordingHost& host) {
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
            run.moves = readMoves(value);
        } else {
            throw BadInput("unknown field " + asJson(key));
        }
    }
    return run;
}

// Builds the input document like nlohmann's own parser, and refuses a key
// repeated within one object, which that parser would let the last one win.
// A parse error says what went wrong and where.
class Reader final : public nlohmann::json_sax<json> {
  public:
    json document;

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
    // outermost object, the input.
    std::string container() const {
        std::string path;
        for (const auto& name : names_)
            path += name;
        if (path.empty())
            return "the input";
        return path.starts_with('[') ? "the input" + path : path;
    }

    // Where the parser is: the container's path and the key or index in it.
    std::string where() const {
        if (open_.empty())
            return "the input";
        std::string path = container();
        if (open_.back()->is_array())
            return path + "[" + std::to_string(open_.back()->size()) + "]";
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
            return "[" + std::to_string(parent.size()) + "]";
        std::string name = open_.size() > 1 ? "." : "";
        name += asJson(key_.value_or(""));
        return name;
    }

    json* place(json&& v) {
        if (open_.empty()) {
            document = std::move(v);
            return &document;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        json& slot = parent[key_.value_or("")];
        slot = std::move(v);
        key_.reset();
        return &slot;
    }

    bool add(json&& v) {
        place(std::move(v));
        return true;
    }

    bool open(json&& container) {
        names_.push_back(childName());
        open_.push_back(place(std::move(container)));
        return true;
    }

    bool close() {
        open_.pop_back();
        names_.pop_back();
        key_.reset();
        return true;
    }

    std::vector<json*> open_;        // the containers being read, outermost first
    std::vector<std::string> names_; // each one's name within its parent
    std::optional<std::string> key_; // the key whose value comes next
};

// Numbers are printed so that a float reads back exactly.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

void writeTick(std::ostream& out, long long n, const engine::Engine& eng,
               const engine::RecordingHost& host) {
    out << "{\"tick\": " << n << ", \"vars\": {";
    const char* sep = "";
    for (const auto& f : floatFields) {
        out << sep << '"' << f.name << "\": " << num(eng.vars.*f.member);
        sep = ", ";
    }
    for (const auto& f : boolFields)
        out << sep << '"' << f.name << "\": " << (eng.vars.*f.member ? "true" : "false");
    out << "}, \"shapes\": {";
    sep = "";
    for (const auto& f : shapeFields) {
        const engine::Point p = eng.shapes.*f.member;
        out << sep << '"' << f.name << "\": [" << num(p.left) << ", " << num(p.top) << ']';
        sep = ", ";
    }
    out << "}, \"score\": [" << host.scores[0] << ", " << host.scores[1] << "], \"cues\": [";
    sep = "";
    for (const auto& c : host.cues) {
        out << sep << asJson(c);
        sep = ", ";
    }
    out << "], \"beeps\": " << host.beeps << ", \"result\": ";
    // The first result window shown is the one that stops the tick.
    if (host.results.empty())
        out << "null";
    else
        out << (host.results.front() == engine::Result::Won ? "\"won\"" : "\"lost\"");
    out << "}\n";
}

} // namespace

int run(std::istream& in, std::ostream& out, std::ostream& err) {
    engine::RecordingHost host;
    engine::Engine eng(host);
    Run r;
    try {
        Reader reader;
        if (!json::sax_parse(in, &reader))
            throw BadInput("the input is not JSON");
        r = readInput(reader.document, eng, host);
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

} // namespace puckrush::trace
