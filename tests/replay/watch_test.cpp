// SPDX-License-Identifier: GPL-3.0-or-later
// The survey before a replay is shown, and the watch's steps, speeds and seeks.
#include "replay/watch.h"

#include "engine/recording_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace puckrush;
using namespace puckrush::replay;

namespace {

// The recording of one match, kept with the goals seen while it was played, so the survey's goals
// can be checked against them.
struct Played {
    Recording recording;
    std::vector<Goal> goals; // as the match scored them
};

// A match on a bare engine with the paddle wandering, to its result.
Played playToResult(unsigned seed) {
    // Seeded, so each seed gives the same match and the same goals on every run.
    std::mt19937 random(seed);
    engine::RecordingHost host;
    host.games = 3;
    engine::Engine eng(host);
    eng.serve();
    Capture capture;
    capture.begin({eng.vars, eng.shapes, {0, 0}, {host.skillValue, host.free, host.games}});
    Played played;
    // 40,000 ticks bound a match that never reaches its result; the survey test then needs at
    // least one goal within them.
    for (int n = 0; n < 40000 && host.results.empty(); ++n) {
        if (n % 2 == 0)
            eng.movePlayerPaddle(std::uniform_real_distribution<float>(0, 3400)(random),
                                 std::uniform_real_distribution<float>(3000, 5600)(random));
        capture.beforeTick(eng.shapes.paddle1, {host.skillValue, host.free, host.games});
        // Scores taken before the tick: a side whose score rose during the tick scored in it, and
        // as n counts from 0 that tick is noted as n + 1.
        const std::array<int, 2> before = host.scores;
        eng.tick();
        for (const engine::Side side : {engine::Side::Player, engine::Side::Computer}) {
            // Index 0 is the player and 1 the computer, the order finish() is handed the scores
            // in.
            const auto i = static_cast<std::size_t>(side == engine::Side::Computer);
            if (host.scores[i] > before[i])
                played.goals.push_back({n + 1, side});
        }
    }
    played.recording = capture.finish({host.scores[0], host.scores[1]});
    return played;
}

} // namespace

TEST(Watch, TheSurveyMarksEveryGoalWhereItWasScored) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        const Played played = playToResult(seed);
        ASSERT_FALSE(played.goals.empty());
        const Survey survey = replay::survey(played.recording);
        EXPECT_EQ(survey.verdict, Verdict::Plays) << "seed " << seed;
        EXPECT_EQ(survey.goals, played.goals) << "seed " << seed;
        EXPECT_EQ(survey.reached, played.recording.final);
    }
}

TEST(Watch, ReplaysThatWouldPlayAnotherMatchAreKnownBeforehand) {
    const Played played = playToResult(1);
    Recording other = played.recording;
    other.engine = engineVersion + 1;
    EXPECT_EQ(survey(other).verdict, Verdict::OtherEngine);
    other = played.recording;
    other.final.computer += 1;
    EXPECT_EQ(survey(other).verdict, Verdict::OtherScore);
    // A paddle moved where the match had it elsewhere plays another match.
    other = played.recording;
    // Mirroring every left across 3400 keeps it in the range it was drawn from but puts the paddle
    // where the match did not have it, so the rerun reaches another score.
    for (PaddleMove& move : other.paddle)
        move.at.left = 3400 - move.at.left;
    EXPECT_EQ(survey(other).verdict, Verdict::OtherScore);
}

TEST(Watch, SpeedsSeeksAndStepsLandOnTheSameTick) {
    const auto recording = std::make_shared<const Recording>(playToResult(2).recording);
    // The state to compare with: a fresh rerun stepped from the start up to `tick`, free of
    // anything a Watch keeps between seeks.
    const auto stateAt = [&](std::int64_t tick) {
        Rerun rerun(*recording);
        while (rerun.tick() < tick)
            rerun.step();
        return std::pair(rerun.engine().vars, rerun.score());
    };
    // Ten advances at each speed: Half runs five ticks in all and Quadruple forty, and the
    // callback runs once for each tick run.
    for (const auto& [speed, in10] :
         {std::pair(Speed::Half, 5), std::pair(Speed::Normal, 10), std::pair(Speed::Double, 20),
          std::pair(Speed::Quadruple, 40)}) {
        Watch watch(recording);
        int run = 0;
        for (int i = 0; i < 10; ++i)
            watch.advance(speed, [&] { ++run; });
        EXPECT_EQ(watch.tick(), in10);
        EXPECT_EQ(run, in10);
    }
    Watch watch(recording);
    // Back and forth and out of range: 7 after 500 seeks backwards, and -3 and ticks + 50 land on
    // 0 and on the last tick.
    for (const std::int64_t to : {std::int64_t{500}, std::int64_t{7}, recording->ticks,
                                  recording->ticks + 50, std::int64_t{-3}, std::int64_t{1}}) {
        watch.seek(to);
        const std::int64_t at = std::clamp<std::int64_t>(to, 0, recording->ticks);
        EXPECT_EQ(watch.tick(), at);
        EXPECT_EQ(std::pair(watch.rerun().engine().vars, watch.rerun().score()), stateAt(at));
    }
    // One tick on from tick 1, where the last seek left it.
    watch.step();
    EXPECT_EQ(watch.tick(), 2);
    // At the end nothing more runs.
    watch.seek(recording->ticks);
    watch.advance(Speed::Quadruple, [] { FAIL() << "a tick past the end"; });
    EXPECT_TRUE(watch.atEnd());
}
