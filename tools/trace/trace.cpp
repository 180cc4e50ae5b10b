#include "trace.h"

#include "engine/engine.h"
#include "engine/recording_host.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <istream>
#include <iterator>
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

float number(const json& v, const std::string& what) {
    if (!v.is_number())
        throw BadInput(what + " must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38)
        throw BadInput(what + " is out of range");
    return static_cast<float>(d);
}

long long wholeNumber(const json& v, const std::string& what) {
    if (!v.is_number())
        throw BadInput(what + " must be a whole number");
    if (v.is_number_integer())
        return v.get<long long>();
    const double d = v.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9e15)
        throw BadInput(what + " must be a whole number");
    return static_cast<long long>(d);
}

const json& object(const json& v, const std::string& what) {
    if (!v.is_object())
        throw BadInput(what + " must be an object");
    return v;
}

void readVars(const json& v, Vars& vars) {
    for (const auto& [key, value] : object(v, "\"vars\"").items()) {
        bool known = false;
        for (const auto& f : floatFields)
            if (key == f.name) {
                vars.*f.member = number(value, "vars." + key);
                known = true;
            }
        for (const auto& f : boolFields)
            if (key == f.name) {
                if (!value.is_boolean())
                    throw BadInput("vars." + key + " must be true or false");
                vars.*f.member = value.get<bool>();
                known = true;
            }
        if (!known)
            throw BadInput("unknown variable \"" + key + "\" in \"vars\"");
    }
}

void readShapes(const json& v, engine::Shapes& shapes) {
    for (const auto& [key, value] : object(v, "\"shapes\"").items()) {
        const ShapeField* field = nullptr;
        for (const auto& f : shapeFields)
            if (key == f.name)
                field = &f;
        if (!field)
            throw BadInput("unknown shape \"" + key + "\" in \"shapes\"");
        if (!value.is_array() || value.size() != 2)
            throw BadInput("shapes." + key + " must be [left, top]");
        shapes.*field->member = {number(value[0], "shapes." + key + " left"),
                                 number(value[1], "shapes." + key + " top")};
    }
}

std::vector<Move> readMoves(const json& v) {
    if (!v.is_array())
        throw BadInput("\"moves\" must be a list of [tick, x, y]");
    std::vector<Move> moves;
    for (const auto& m : v) {
        if (!m.is_array() || m.size() != 3)
            throw BadInput("each move must be exactly three numbers [tick, x, y]");
        const long long tick = wholeNumber(m[0], "a move's tick");
        if (tick < 1)
            throw BadInput("a move names tick " + std::to_string(tick) + ", below 1");
        moves.push_back({tick, number(m[1], "a move's x"), number(m[2], "a move's y")});
    }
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
            const long long k = wholeNumber(value, "\"skill\"");
            if (k < 0 || k > 100)
                throw BadInput("\"skill\" must be 0 to 100");
            host.skillValue = static_cast<int>(k);
        } else if (key == "free") {
            const long long f = wholeNumber(value, "\"free\"");
            if (f != 0 && f != 1)
                throw BadInput("\"free\" must be 0 or 1");
            host.free = f == 1;
        } else if (key == "games") {
            const long long g = wholeNumber(value, "\"games\"");
            if (g != 1 && g != 3 && g != 5 && g != 7 && g != 9)
                throw BadInput("\"games\" must be 1, 3, 5, 7 or 9");
            host.games = static_cast<int>(g);
        } else if (key == "score") {
            if (!value.is_array() || value.size() != 2)
                throw BadInput("\"score\" must be [player, computer]");
            for (int i = 0; i < 2; ++i) {
                const long long s = wholeNumber(value[i], "a score");
                if (s < 0 || s > 1000000)
                    throw BadInput("a score must be 0 or more");
                host.scores[i] = static_cast<int>(s);
            }
        } else if (key == "ticks") {
            run.ticks = wholeNumber(value, "\"ticks\"");
            if (run.ticks < 0)
                throw BadInput("\"ticks\" must not be negative");
        } else if (key == "moves") {
            run.moves = readMoves(value);
        } else {
            throw BadInput("unknown field \"" + key + "\"");
        }
    }
    return run;
}

// Numbers are printed so that a float reads back exactly.
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

std::string quoted(const std::string& s) {
    return json(s).dump();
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
        out << sep << quoted(c);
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
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        json input;
        try {
            input = json::parse(text);
        } catch (const json::parse_error&) {
            throw BadInput("the input is not JSON");
        }
        r = readInput(input, eng, host);
    } catch (const BadInput& e) {
        err << "puckrush-trace: " << e.what() << '\n';
        return 2;
    }

    for (long long n = 1; n <= r.ticks; ++n) {
        for (const auto& m : r.moves)
            if (m.tick == n)
                eng.movePlayerPaddle(m.x, m.y);
        host.cues.clear();
        host.beeps = 0;
        eng.tick();
        writeTick(out, n, eng, host);
        // The result window stops the tick.
        if (!host.results.empty())
            break;
    }
    out.flush();
    return 0;
}

} // namespace puckrush::trace
