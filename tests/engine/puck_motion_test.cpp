// SPDX-License-Identifier: GPL-3.0-or-later
// The tick's rebounds, goal mouths and advance, and the idle table.
#include "engine/engine.h"
#include "engine/recording_host.h"

#include <gtest/gtest.h>

#include <cmath>

namespace puckrush::engine {
namespace {

struct PuckMotion : ::testing::Test {
    RecordingHost host;
    Engine eng{host};

    // Puts the puck where the previous tick drew it, with the paddles parked
    // far from it so that no contact interferes.
    void place(float x, float y, float vx, float vy) {
        eng.vars.puckx = x;
        eng.vars.pucky = y;
        eng.vars.puckvx = vx;
        eng.vars.puckvy = vy;
        eng.shapes.paddle1 = {-5000, 9000};
        eng.shapes.paddle2 = {-5000, -9000};
        eng.vars.p2x = -5000;
        eng.vars.p2y = -9000;
        host.skillValue = 0;
    }
};

TEST_F(PuckMotion, LimitsThemselvesAreNotRebounds) {
    struct Case {
        float x, y;
    };
    for (const Case c : {Case{0, 1000}, Case{3200, 1000}, Case{1000, 0}, Case{1000, 5480}}) {
        place(c.x, c.y, 0, 0);
        eng.tick();
        EXPECT_EQ(host.beeps, 0) << c.x << "," << c.y;
        EXPECT_EQ(eng.shapes.puck, (Point{c.x, c.y}));
    }
}

TEST_F(PuckMotion, MouthEdgesRebound) {
    for (const float x : {1320.0f, 2160.0f}) {
        for (const float y : {-10.0f, 5490.0f}) {
            host.beeps = 0;
            place(x, y, 0, y < 0 ? -50.0f : 50.0f);
            eng.tick();
            EXPECT_FALSE(eng.vars.goal) << x << "," << y;
            EXPECT_EQ(host.beeps, 1);
            EXPECT_FLOAT_EQ(eng.vars.puckvy, y < 0 ? 40.0f : -40.0f);
        }
    }
}

TEST_F(PuckMotion, PuckInsideAMouthSetsGoalAndEndsTheTick) {
    place(1321, -5, 3, -100);
    eng.vars.p1x = 77; // bookkeeping must not run
    eng.tick();
    EXPECT_TRUE(eng.vars.goal);
    EXPECT_EQ(host.beeps, 0);
    EXPECT_EQ(eng.vars.puckx, 1321.0f); // not advanced
    EXPECT_EQ(eng.vars.pucky, -5.0f);
    EXPECT_EQ(eng.vars.p1oldx, 0.0f);
    EXPECT_EQ(eng.vars.p1x, 77.0f);

    // A puck beyond the bottom inside the mouth scores as well; the right side
    // is tested before the bottom.
    place(2159, 5481, 0, 100);
    eng.vars.goal = false;
    eng.tick();
    EXPECT_TRUE(eng.vars.goal);
}

TEST_F(PuckMotion, RepeatedReboundsKeepFourFifthsOfTheSpeed) {
    place(1000, 5500, 0, 200);
    eng.tick();
    EXPECT_FLOAT_EQ(eng.vars.puckvy, -160);
    EXPECT_FLOAT_EQ(eng.vars.pucky, 10960 - 5500 - 160);
    eng.vars.pucky = -10;
    eng.tick();
    EXPECT_FLOAT_EQ(eng.vars.puckvy, 128);
}

TEST_F(PuckMotion, CornerGivesTwoReboundsInOneTick) {
    place(-30, -20, -10, -5);
    eng.tick();
    EXPECT_EQ(host.beeps, 2);
    EXPECT_FLOAT_EQ(eng.vars.puckvx, 8);
    EXPECT_FLOAT_EQ(eng.vars.puckvy, 4);
    EXPECT_EQ(eng.shapes.puck, (Point{38, 24}));

    host.beeps = 0;
    place(3300, 5500, 10, 10);
    eng.tick();
    EXPECT_EQ(host.beeps, 2);
    EXPECT_EQ(eng.shapes.puck, (Point{3100 - 8, 5460 - 8}));
}

TEST_F(PuckMotion, FirstTicksAfterCreation) {
    // All variables 0: the puck is drawn in the top-left corner and rests;
    // the computer's paddle keeps its Left and retreats to the top edge.
    eng.tick();
    EXPECT_EQ(eng.shapes.puck, (Point{0, 0}));
    EXPECT_EQ(eng.shapes.paddle2, (Point{1560, 120}));
    eng.tick();
    EXPECT_EQ(eng.shapes.paddle2, (Point{1560, 0}));
    for (int i = 0; i < 50; ++i)
        eng.tick();
    EXPECT_EQ(eng.shapes.puck, (Point{0, 0}));
    EXPECT_EQ(eng.shapes.paddle2, (Point{1560, 0}));
    EXPECT_TRUE(host.cues.empty());
    EXPECT_EQ(eng.vars.p1x, 1680.0f); // the player's paddle is still sampled
}

TEST_F(PuckMotion, ExactlyOneLatchIsReleasedPerTick) {
    struct Case {
        float vy;
        bool hit1After, hit2After;
    };
    for (const Case c : {Case{10, false, true}, Case{-14, false, true}, Case{-15, true, false},
                         Case{-100, true, false}}) {
        place(1000, 3000, 0, c.vy);
        eng.vars.hit1 = eng.vars.hit2 = true;
        eng.tick();
        EXPECT_EQ(eng.vars.hit1, c.hit1After) << c.vy;
        EXPECT_EQ(eng.vars.hit2, c.hit2After) << c.vy;
    }
}

TEST_F(PuckMotion, ServeAndHalt) {
    eng.vars.goal = true;
    eng.vars.hit1 = true;
    eng.shapes.puck = {700, 800};
    eng.serve();
    EXPECT_EQ(eng.shapes.puck, (Point{120, 2760}));
    EXPECT_EQ(eng.vars.puckx, 120.0f);
    EXPECT_EQ(eng.vars.pucky, 2760.0f);
    EXPECT_EQ(eng.vars.puckvx, 0.0f);
    EXPECT_EQ(eng.vars.puckvy, 200.0f);
    EXPECT_FALSE(eng.vars.goal); // a new match starts from the serve, 0-0
    EXPECT_TRUE(eng.vars.hit1);  // latches are left alone
    eng.halt();
    EXPECT_EQ(eng.vars.puckvy, 0.0f);
    EXPECT_EQ(eng.vars.pucky, 2760.0f);
}

TEST_F(PuckMotion, HugeValuesSaturateInsteadOfBecomingInfinite) {
    place(3.0e38f, 3.0e38f, 3.0e38f, 3.0e38f);
    for (int i = 0; i < 5; ++i)
        eng.tick();
    for (const float v : {eng.vars.puckx, eng.vars.pucky, eng.vars.puckvx, eng.vars.puckvy})
        EXPECT_TRUE(std::isfinite(v));
}

TEST(MinMax, EdgeRules) {
    EXPECT_EQ(min(30, 50), 30);
    EXPECT_EQ(min(80, 50), 50);
    EXPECT_EQ(min(-150, 50), 50); // a negative A yields B
    EXPECT_EQ(min(7, 0), 0);
    EXPECT_EQ(max(3100 - 120, 2880), 2980);
    EXPECT_EQ(max(880, 2880), 2880);
    EXPECT_EQ(max(2880, 2880), 2880);
}

} // namespace
} // namespace puckrush::engine
