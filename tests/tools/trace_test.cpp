// The trace tool's input rules and output format.
#include "trace.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

Outcome trace(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = puckrush::trace::run(in, out, err);
    return {status, out.str(), err.str()};
}

std::vector<nlohmann::json> lines(const std::string& out) {
    std::vector<nlohmann::json> result;
    std::istringstream s(out);
    for (std::string line; std::getline(s, line);)
        result.push_back(nlohmann::json::parse(line));
    return result;
}

TEST(Trace, BadInputGivesOneLineAndStatusTwo) {
    const char* bad[] = {
        "",
        "not json",
        "[1, 2]",
        "{\"ticks\": \"3\"}",
        "{\"vars\": {\"puckx\": \"1\"}}",
        "{\"vars\": {\"hit1\": 1}}",
        "{\"vars\": {\"speed\": 1}}",
        "{\"shapes\": {\"puck\": [1]}}",
        "{\"skill\": 101}",
        "{\"skill\": -1}",
        "{\"free\": 2}",
        "{\"free\": true}",
        "{\"games\": 4}",
        "{\"score\": [1]}",
        "{\"ticks\": -1}",
        "{\"moves\": [[1, 2]]}",
        "{\"moves\": [[0, 100, 100]]}",
        "{\"moves\": [[1, \"a\", 100]]}",
        "{\"moves\": [[1, 2, 3, 4]]}",
        "{\"moves\": {}}",
    };
    for (const char* input : bad) {
        const Outcome o = trace(input);
        EXPECT_EQ(o.status, 2) << input;
        EXPECT_TRUE(o.out.empty()) << input;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << input << ": " << o.err;
    }
}

TEST(Trace, DefaultsAreTheStateAtCreation) {
    const Outcome o = trace("{}");
    ASSERT_EQ(o.status, 0) << o.err;
    const auto ls = lines(o.out);
    ASSERT_EQ(ls.size(), 1u);
    const auto& l = ls[0];
    EXPECT_EQ(l["tick"], 1);
    EXPECT_EQ(l["vars"].size(), 15u);
    EXPECT_EQ(l["shapes"]["puck"], nlohmann::json::parse("[0, 0]"));
    EXPECT_EQ(l["shapes"]["paddle1"], nlohmann::json::parse("[1680, 5160]"));
    EXPECT_EQ(l["shapes"]["paddle2"], nlohmann::json::parse("[1560, 120]"));
    EXPECT_EQ(l["vars"]["p1x"], 1680);
    EXPECT_EQ(l["vars"]["goal"], false);
    EXPECT_EQ(l["score"], nlohmann::json::parse("[0, 0]"));
    EXPECT_TRUE(l["cues"].empty());
    EXPECT_EQ(l["beeps"], 0);
    EXPECT_TRUE(l["result"].is_null());
}

TEST(Trace, ZeroTicksPrintsNothing) {
    const Outcome o = trace("{\"ticks\": 0}");
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(o.out.empty());
}

TEST(Trace, FloatsReadBackExactly) {
    const Outcome o =
        trace(R"({"vars": {"puckx": 1000.1, "pucky": 3000, "puckvx": 0.3}, "ticks": 2})");
    const auto ls = lines(o.out);
    ASSERT_EQ(ls.size(), 2u);
    const float expected = static_cast<float>(static_cast<double>(1000.1f) + 0.3f);
    EXPECT_EQ(ls[0]["vars"]["puckx"].get<float>(), expected);
}

TEST(Trace, MovesArriveBeforeTheirTickAndLateOnesAreIgnored) {
    const Outcome o =
        trace(R"({"ticks": 2, "moves": [[2, 1000, 4000], [2, 1200, 4100], [9, 0, 0]]})");
    const auto ls = lines(o.out);
    ASSERT_EQ(ls.size(), 2u);
    EXPECT_EQ(ls[0]["shapes"]["paddle1"], nlohmann::json::parse("[1680, 5160]"));
    EXPECT_EQ(ls[1]["shapes"]["paddle1"], nlohmann::json::parse("[1080, 3980]"));
    EXPECT_EQ(ls[1]["vars"]["p1x"], 1080);
}

TEST(Trace, AResultEndsTheTrace) {
    const Outcome o =
        trace(R"({"games": 1, "vars": {"puckx": 1500, "pucky": -10, "goal": true}, "ticks": 10})");
    const auto ls = lines(o.out);
    ASSERT_EQ(ls.size(), 1u);
    EXPECT_EQ(ls[0]["result"], "won");
    EXPECT_EQ(ls[0]["score"], nlohmann::json::parse("[1, 0]"));
    EXPECT_EQ(ls[0]["cues"], nlohmann::json::parse(R"(["sounds\\woowee.wav"])"));
}

} // namespace
