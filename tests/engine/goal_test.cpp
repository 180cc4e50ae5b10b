// SPDX-License-Identifier: GPL-3.0-or-later
// Goals, the score, the ten match-end tests and the re-serve.
#include "engine/engine.h"
#include "engine/recording_host.h"

#include <gtest/gtest.h>

namespace puckrush::engine {
namespace {

struct Goals : ::testing::Test {
    RecordingHost host;
    Engine eng{host};

    // Sets up the state a tick sees once a goal has been flagged, with a nonzero velocity. The
    // puck shape is deliberately offset from the variables, at (puckx - 5, pucky + 200), so a test
    // can tell whether the shape or the variables were read back.
    void pendingGoal(float puckx, float pucky, int games, int player, int computer) {
        host.games = games;
        host.scores = {player, computer};
        eng.vars.goal = true;
        eng.vars.puckx = puckx;
        eng.vars.pucky = pucky;
        eng.vars.puckvx = 30;
        eng.vars.puckvy = -200;
        eng.shapes.puck = {puckx - 5, pucky + 200};
    }
};

TEST_F(Goals, MatchEndTable) {
    struct Case {
        int games, player, computer;
        bool upperMouth;
        std::vector<Result> results;
    };
    // A pucky of -40 puts the puck in the upper mouth, which credits the player; 5600 puts it in
    // the lower mouth, which credits the computer. For example, length 3 at 2-2 with the player
    // scoring gives 3-2 and Won. Length 5 at 4-1 with the computer scoring gives 4-2 and no
    // result.
    const Case cases[] = {
        {1, 0, 0, true, {Result::Won}},
        {1, 0, 0, false, {Result::Lost}},
        {3, 2, 2, true, {Result::Won}},
        {3, 2, 2, false, {Result::Lost}},
        {5, 4, 1, false, {}},
        {7, 6, 6, true, {Result::Won}},
        {9, 8, 3, false, {}},
        {9, 3, 8, false, {Result::Lost}},
        // Both at N is not reachable in play: every test runs, so both show.
        {3, 3, 2, false, {Result::Won, Result::Lost}},
        {1, 1, 0, false, {}}, // 1-1 at length 1 fits no test
    };
    for (const Case& c : cases) {
        // Both host and engine are rebuilt for each row so that scores, cues and results from the
        // previous row do not carry over. The host is assigned in place, so the engine's reference
        // to it stays valid.
        host = RecordingHost{};
        eng = Engine(host);
        pendingGoal(1500, c.upperMouth ? -40.0f : 5600.0f, c.games, c.player, c.computer);
        eng.tick();
        EXPECT_EQ(host.scores[0], c.player + (c.upperMouth ? 1 : 0)) << c.games;
        EXPECT_EQ(host.scores[1], c.computer + (c.upperMouth ? 0 : 1)) << c.games;
        EXPECT_EQ(host.results, c.results) << c.games << " " << c.player << "-" << c.computer;
        ASSERT_EQ(host.cues.size(), 1u);
        EXPECT_EQ(host.cues[0], c.upperMouth ? "sounds\\woowee.wav" : "sounds\\amidead.wav");
        EXPECT_FALSE(eng.vars.goal);
        // Every row ends with the puck re-served at height 2880, whether or not the match ended.
        EXPECT_FLOAT_EQ(eng.vars.pucky, 2880);
    }
}

// A puck far above the top edge, at -3000, still counts as the upper mouth.
TEST_F(Goals, UpperMouthCreditsThePlayerWhateverTheTop) {
    pendingGoal(1500, -3000, 9, 0, 0);
    eng.tick();
    EXPECT_EQ(host.scores, (std::array<int, 2>{1, 0}));
}

TEST_F(Goals, PlayGoesOnAlongTheCentreLine) {
    pendingGoal(1500, -40, 5, 0, 0);
    eng.tick();
    EXPECT_EQ(eng.vars.puckvx, 100);
    EXPECT_EQ(eng.vars.puckvy, 0);
    EXPECT_EQ(eng.vars.puckx, 1500);                // still where it crossed
    EXPECT_EQ(eng.shapes.puck, (Point{1495, 160})); // nothing drawn in the goal tick
    // The next tick advances from the re-served spot: x 1500 plus vx 100 gives 1600, while y stays
    // at 2880 because vy is 0.
    eng.tick();
    EXPECT_EQ(eng.shapes.puck, (Point{1600, 2880}));
}

// At length 1, the computer's first goal ends the match. Velocity is zeroed and x is taken from
// the shape (1500 - 5).
TEST_F(Goals, EndOfMatchStopsThePuckWhereItWasDrawn) {
    pendingGoal(1500, 5600, 1, 0, 0);
    eng.tick();
    EXPECT_EQ(eng.vars.puckvx, 0);
    EXPECT_EQ(eng.vars.puckvy, 0);
    EXPECT_EQ(eng.vars.puckx, 1495); // read back from the shape
    EXPECT_EQ(eng.vars.pucky, 2880); // then re-served
    EXPECT_EQ(eng.shapes.puck, (Point{1495, 5800}));
}

TEST_F(Goals, GoalTickMovesNoPaddleAndKeepsTheLatches) {
    pendingGoal(1500, -40, 5, 0, 0);
    eng.vars.hit1 = true;
    // The whole Shapes value is compared, so any paddle or puck drawn during the goal tick would
    // show up.
    const Shapes before = eng.shapes;
    eng.tick();
    EXPECT_TRUE(eng.vars.hit1);
    EXPECT_EQ(eng.shapes, before);
}

} // namespace
} // namespace puckrush::engine
