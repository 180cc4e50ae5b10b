// SPDX-License-Identifier: GPL-3.0-or-later
// The trace tool's input rules and output format.
#include "trace.h"

#include "engine/recording_host.h"
#include "replay/file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ios>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Runs the tool with the given text as its whole input and collects its status, standard output
// and standard error.
Outcome trace(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = puckrush::trace::run(in, out, err);
    return {status, out.str(), err.str()};
}

// Splits the tool's output on newlines and parses each line as its own JSON value, so the output
// must hold one JSON object per line; a line that is not JSON throws and fails the test.
std::vector<nlohmann::json> lines(const std::string& out) {
    std::vector<nlohmann::json> result;
    std::istringstream s(out);
    for (std::string line; std::getline(s, line);)
        result.push_back(nlohmann::json::parse(line));
    return result;
}

// Every rejected input must give status 2, print nothing to standard output, and give exactly one
// line on standard error.
TEST(Trace, BadInputGivesOneLineAndStatusTwo) {
    // The inputs cover text that is not JSON, a root that is not an object, fields of the wrong
    // type, and values out of range: skill outside 0 to 100, games not odd, a negative tick count,
    // a move tick of 0, a non-whole move tick, and "ticks" one above the 10000000 limit.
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
        "{\"ticks\": 10000001}",
        "{\"moves\": [[1.5, 100, 100]]}",
    };
    for (const char* input : bad) {
        const Outcome o = trace(input);
        EXPECT_EQ(o.status, 2) << input;
        EXPECT_TRUE(o.out.empty()) << input;
        // Counting newlines makes sure the message is one line, so a message that breaks a line or
        // is missing altogether both fail.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << input << ": " << o.err;
    }
}

// Each message names what is actually wrong, and names keys as JSON strings.
TEST(Trace, MessagesSayWhatIsWrong) {
    struct Case {
        const char* input;
        const char* message;
    };
    // Each message must match exactly after the "puckrush-trace: " prefix. 1.8e308 is above the
    // largest double, about 1.797e308, but 3.5e38 is a valid double and only fails the float
    // limit. The text {"ticks": 1 is 11 bytes long, so the error is reported at byte 12, one past
    // the end. The score bounds add "ticks": 990000001 + 10000000 = 1000000001 is over 1000000000.
    // With no "ticks" given, a player's score of 1000000000 is still refused, so the default tick
    // count adds at least one.
    const Case cases[] = {
        {R"({"vars": {"puckx": 1e400}})",
         R"(the number 1e400 in "vars"."puckx" is beyond the range of a double)"},
        {R"({"shapes": {"puck": [-1e309, 0]}})",
         R"(the number -1e309 in "shapes"."puck"[0] is beyond the range of a double)"},
        {R"({"vars": {"p2x": 1.8e308}})",
         R"(the number 1.8e308 in "vars"."p2x" is beyond the range of a double)"},
        {R"({"vars": {"p2x": 3.5e38}})",
         R"("vars"."p2x" is beyond the float range of +-3.40282347e+38)"},
        {R"({"ticks": 1e12})", R"("ticks" must be a whole number from 0 to 10000000)"},
        {R"({"ticks": 18446744073709551615})",
         R"("ticks" must be a whole number from 0 to 10000000)"},
        {R"({"ticks": 9.000000000000001e15})",
         R"("ticks" must be a whole number from 0 to 10000000)"},
        {R"({"ticks": 2.5})", R"("ticks" must be a whole number from 0 to 10000000)"},
        {R"({"score": [0, 2000000000]})",
         "the computer's score must be a whole number from 0 to 1000000000"},
        {R"({"games": 4})", R"("games" must be 1, 3, 5, 7 or 9)"},
        {R"({"moves": [[1, 0, 0], [0, 0, 0]]})",
         R"("moves"[1] tick must be a whole number from 1 up)"},
        {R"({"skill": 1, "skill": 2})", R"("skill" appears twice in the input)"},
        {R"({"vars": {"p1x": 1, "p1x": 1}})", R"("p1x" appears twice in "vars")"},
        {R"({"a\nb\u001b[2J": 1})", R"(unknown field "a\nb\u001b[2J")"},
        {R"({"vars": {"\r": 1}})", R"(unknown variable "\r" in "vars")"},
        {"{\"ticks\": 1", "the input is not JSON (at byte 12)"},
        {R"({"score": [1000000000, 0]})",
         R"(the player's score plus "ticks" must be at most 1000000000)"},
        {R"({"ticks": 10000000, "score": [0, 990000001]})",
         R"(the computer's score plus "ticks" must be at most 1000000000)"},
        // Keys and paths are cut to a short line, never inside an escape.
        {R"({"vars": {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\u001bzzz": 1}})",
         R"(unknown variable "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"... in "vars")"},
        {R"({"x": [[[[[[[[1e400]]]]]]]]})",
         R"(the number 1e400 in "x"...[0][0][0] is beyond the range of a double)"},
        {R"({"moves": [[1, 0, 0], [2, 0, 0], [3, 0]]})",
         R"("moves"[2] must be three numbers [tick, x, y])"},
        {R"({"moves": [[1, 0, 0], [2, 0, 1e999]]})",
         R"(the number 1e999 in "moves"[1][2] is beyond the range of a double)"},
        {R"({"moves": [], "moves": []})", R"("moves" appears twice in the input)"},
        {R"({"moves": 3})", R"("moves" must be a list of [tick, x, y])"},
    };
    // Status, empty output and the exact message are checked for each case, and the input is
    // printed with any failure.
    for (const Case& c : cases) {
        const Outcome o = trace(c.input);
        EXPECT_EQ(o.status, 2) << c.input;
        EXPECT_TRUE(o.out.empty()) << c.input;
        EXPECT_EQ(o.err, std::string("puckrush-trace: ") + c.message + "\n") << c.input;
    }
}

// Whatever the tool prints as a number goes back in unchanged: the state of a
// tick, saturated floats included, is a valid starting state.
TEST(Trace, PrintedStateReadsBack) {
    // The input sits at the float limits: plus and minus 3.40282347e+38 and the tiny subnormal
    // 1e-45. A player's score of 999999999 with one tick reaches the bound exactly.
    const Outcome first = trace(R"({"vars": {"puckx": -3.40282347e+38, "puckvy": 3.40282347e+38,
        "p1x": 1e-45}, "score": [999999999, 0], "ticks": 1})");
    ASSERT_EQ(first.status, 0) << first.err;
    const nlohmann::json line = lines(first.out).at(0);
    // The largest float must come back as exactly that float, so printing cannot round it past the
    // float range, which the input would refuse.
    EXPECT_EQ(line["vars"]["puckvy"].get<float>(), std::numeric_limits<float>::max());
    // The printed state of tick 1 goes back in with "ticks" 0, so only the input checks run;
    // status 0 means every printed value was accepted.
    nlohmann::json again{
        {"vars", line["vars"]}, {"shapes", line["shapes"]}, {"score", line["score"]}, {"ticks", 0}};
    const Outcome second = trace(again.dump());
    EXPECT_EQ(second.status, 0) << again.dump() << ": " << second.err;
}

// Goals scored at the top of the score range still read back: the scores a
// run may reach are within the input's range.
TEST(Trace, ScoresNearTheBoundReadBack) {
    // The puck is above the top edge (pucky -10), moving up, with "goal" set, so the player scores
    // on the first tick. That takes the score from 999999996 to 999999997.
    const Outcome o = trace(R"({"vars": {"puckx": 1500, "pucky": -10, "puckvy": -200,
        "goal": true}, "score": [999999996, 0], "skill": 0, "ticks": 4})");
    ASSERT_EQ(o.status, 0) << o.err;
    const auto ls = lines(o.out);
    ASSERT_EQ(ls.size(), 4u);
    EXPECT_EQ(ls[0]["score"], nlohmann::json::parse("[999999997, 0]"));
    // Each tick's state is read back with "ticks" 0, so the score plus ticks is just the printed
    // score, which must not pass 1000000000.
    for (const auto& line : ls) {
        const nlohmann::json again{{"vars", line["vars"]}, {"score", line["score"]}, {"ticks", 0}};
        EXPECT_EQ(trace(again.dump()).status, 0) << again.dump();
    }
}

// An input that cannot be read whole is refused, whatever its first part.
class BrokenInput : public std::streambuf {
  public:
    // setg offers the start text as data already in the buffer, so it is read normally; underflow
    // is called only once it runs out.
    explicit BrokenInput(std::string start) : start_(std::move(start)) {
        setg(start_.data(), start_.data(), start_.data() + start_.size());
    }

  protected:
    // Any read past the start throws with the is_a_directory error code; the tool is expected to
    // put that code's message text into its one line.
    int_type underflow() override {
        throw std::ios_base::failure("read", std::make_error_code(std::errc::is_a_directory));
    }

  private:
    std::string start_;
};

TEST(Trace, AnUnreadableInputIsRefusedInOneLine) {
    // Even the complete object "{}" is refused, because the read fails after it, so the tool must
    // read to the end before it acts.
    for (const char* start : {"", "{}", R"({"ticks": )"}) {
        BrokenInput broken(start);
        std::istream in(&broken);
        std::ostringstream out, err;
        EXPECT_EQ(puckrush::trace::run(in, out, err), 2) << start;
        EXPECT_TRUE(out.str().empty()) << start;
        EXPECT_EQ(err.str(), "puckrush-trace: cannot read the input: Is a directory\n") << start;
    }
}

// Moves reach the engine in tick order, and in list order within one tick,
// however the list is ordered; a tick beyond any run is accepted and ignored.
TEST(Trace, MovesInAnyOrder) {
    // The moves are out of order, and two of them have ticks (1e300 and 2^64 - 1) beyond any run;
    // those must be accepted, not treated as range errors.
    const Outcome o = trace(
        R"({"ticks": 3, "moves": [[3, 1500, 4000], [1e300, 0, 0], [18446744073709551615, 0, 0],
            [2, 1000, 4000], [3, 1200, 4100], [2, 900, 4200]]})");
    ASSERT_EQ(o.status, 0) << o.err;
    const auto ls = lines(o.out);
    ASSERT_EQ(ls.size(), 3u);
    // Paddle 1 shows the last move listed for tick 2, (900, 4200), moved back by 120 on each axis
    // to [780, 4080]. Tick 3 likewise shows (1200, 4100) as [1080, 3980].
    EXPECT_EQ(ls[1]["shapes"]["paddle1"], nlohmann::json::parse("[780, 4080]"));
    EXPECT_EQ(ls[2]["shapes"]["paddle1"], nlohmann::json::parse("[1080, 3980]"));
}

// A stream that refuses every write, as a full disk does.
class FullDisk : public std::streambuf {
  protected:
    // overflow returns EOF and xsputn accepts no characters, so every write fails and the stream
    // sets its bad bit.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(Trace, AnOutputThatCannotBeWrittenEndsTheRunWithOneLine) {
    FullDisk disk;
    std::ostream out(&disk);
    // The longest run accepted: the write error stops it at once.
    std::istringstream in(R"({"ticks": 10000000})");
    std::ostringstream err;
    // A write failure gives status 1, which keeps it apart from status 2 for bad input.
    EXPECT_EQ(puckrush::trace::run(in, out, err), 1);
    EXPECT_EQ(err.str(), "puckrush-trace: cannot write the trace to standard output\n");
}

TEST(Trace, DefaultsAreTheStateAtCreation) {
    // An empty object traces one tick, with all 15 variables and both paddles at their starting
    // places.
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

// Zero ticks is valid: status 0 and an empty output, with no line for a starting state.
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
    // After one tick puckx is puckx plus puckvx, added in double and rounded once to float. Exact
    // equality shows that the printed value reads back as the same float.
    const float expected = static_cast<float>(static_cast<double>(1000.1f) + 0.3f);
    EXPECT_EQ(ls[0]["vars"]["puckx"].get<float>(), expected);
}

// Moves for tick 2 are applied before tick 2 runs, so tick 1 still shows the starting paddle. The
// move for tick 9, past the 2 ticks traced, has no effect.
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
    // With one game, the first goal ends the match, so only one of the ten ticks is printed, and
    // that line carries the result, the score and the win sound cue.
    const Outcome o =
        trace(R"({"games": 1, "vars": {"puckx": 1500, "pucky": -10, "goal": true}, "ticks": 10})");
    const auto ls = lines(o.out);
    ASSERT_EQ(ls.size(), 1u);
    EXPECT_EQ(ls[0]["result"], "won");
    EXPECT_EQ(ls[0]["score"], nlohmann::json::parse("[1, 0]"));
    EXPECT_EQ(ls[0]["cues"], nlohmann::json::parse(R"(["sounds\\woowee.wav"])"));
}

// A replay file traced gives, tick for tick, what the game showed: the
// match played here on the engine with random input, the skill and Paddle
// Free switched, is compared with the tool's lines for its replay.
TEST(Trace, AReplayFileGivesTheTicksOfItsMatch) {
    namespace replay = puckrush::replay;
    namespace engine = puckrush::engine;
    // A fixed seed makes the random match the same on every run.
    std::mt19937 random(5);
    engine::RecordingHost host;
    host.games = 1;
    engine::Engine eng(host);
    // serve runs before the capture begins, so the recorded starting state is the one after
    // serving.
    eng.serve();
    replay::Capture capture;
    // The last braces carry the same three settings that beforeTick is given below: the skill
    // value, the free switch and the number of games.
    capture.begin({eng.vars, eng.shapes, {0, 0}, {50, false, 1}});
    std::vector<nlohmann::json> played;
    // The match is played until a result comes or 3000 ticks have passed, whichever is first.
    for (int n = 1; n <= 3000 && host.results.empty(); ++n) {
        // About half the ticks move the player's paddle to a random point in 0 to 3599 by 0 to
        // 5999.
        if (random() % 2)
            eng.movePlayerPaddle(static_cast<float>(random() % 3600),
                                 static_cast<float>(random() % 6000));
        if (random() % 100 == 0)
            host.skillValue = static_cast<int>(random() % 101);
        if (random() % 200 == 0)
            host.free = !host.free;
        // The capture is taken before the tick, with the paddle and settings that tick will see,
        // so the replay can feed them in again in the same order.
        capture.beforeTick(eng.shapes.paddle1, {host.skillValue, host.free, host.games});
        // Cues and beeps are cleared before each tick, so the recorded values belong to that tick
        // alone, which is how the tool reports them per line.
        host.cues.clear();
        host.beeps = 0;
        eng.tick();
        played.push_back({{"puckx", eng.vars.puckx},
                          {"p1y", eng.vars.p1y},
                          {"p2x", eng.vars.p2x},
                          {"hit1", eng.vars.hit1},
                          {"goal", eng.vars.goal},
                          {"paddle2", {eng.shapes.paddle2.left, eng.shapes.paddle2.top}},
                          {"score", host.scores},
                          {"cues", host.cues},
                          {"beeps", host.beeps},
                          {"ended", !host.results.empty()}});
    }
    // The recording is closed with the final scores.
    const replay::Recording recording = capture.finish({host.scores[0], host.scores[1]});
    // A folder of the test's own, in the temporary folder the run was given.
    std::string folder =
        (std::filesystem::temp_directory_path() / "puckrush-trace-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    // The destructor removes the folder even when an ASSERT returns from the test early.
    const struct Removal {
        std::string folder;
        ~Removal() { std::filesystem::remove_all(folder); }
    } removal{folder};
    const std::string path = folder + "/match.puckrush";
    // The temporary ofstream is flushed and closed at the end of this statement, before runReplay
    // opens the file.
    std::ofstream(path) << replay::fileText(
        {.engine = 1, .nickname = "Ada", .opponent = "Cow", .date = "2026-01-01T00:00:00Z"},
        recording);
    std::ostringstream out, err;
    EXPECT_EQ(puckrush::trace::runReplay(path, out, err), 0) << err.str();
    const auto ls = lines(out.str());
    // The tool must print one line per tick played, no more and no fewer.
    ASSERT_EQ(ls.size(), played.size());
    for (std::size_t n = 0; n < ls.size(); ++n) {
        const nlohmann::json& l = ls[n];
        const nlohmann::json& p = played[n];
        // Ticks are numbered from 1.
        ASSERT_EQ(l["tick"], n + 1);
        ASSERT_EQ(l["vars"]["puckx"].get<float>(), p["puckx"].get<float>()) << n;
        ASSERT_EQ(l["vars"]["p1y"].get<float>(), p["p1y"].get<float>()) << n;
        ASSERT_EQ(l["vars"]["p2x"].get<float>(), p["p2x"].get<float>()) << n;
        ASSERT_EQ(l["vars"]["hit1"], p["hit1"]) << n;
        ASSERT_EQ(l["vars"]["goal"], p["goal"]) << n;
        ASSERT_EQ(l["shapes"]["paddle2"][1].get<float>(), p["paddle2"][1].get<float>()) << n;
        ASSERT_EQ(l["score"], p["score"]) << n;
        ASSERT_EQ(l["cues"], p["cues"]) << n;
        ASSERT_EQ(l["beeps"], p["beeps"]) << n;
        // A result must appear exactly on the tick the match ended, and on no other.
        ASSERT_EQ(!l["result"].is_null(), p["ended"].get<bool>()) << n;
    }
    // What is no replay file: one line, status 2, nothing traced.
    for (const std::string& bad :
         {folder + "/missing.puckrush", folder, std::string("/dev/null")}) {
        std::ostringstream badOut, badErr;
        EXPECT_EQ(puckrush::trace::runReplay(bad, badOut, badErr), 2) << bad;
        EXPECT_TRUE(badOut.str().empty());
        const std::string said = badErr.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

} // namespace
