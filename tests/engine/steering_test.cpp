// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's paddle: sideways at the skill, three vertical rules.
#include "engine/engine.h"
#include "engine/recording_host.h"

#include <gtest/gtest.h>

namespace puckrush::engine {
namespace {

struct Steering : ::testing::Test {
    RecordingHost host;
    Engine eng{host};

    // One tick with the computer's paddle at `paddle` (its variables in step)
    // and the puck arriving, after its advance, at `puck` with velocity `v`.
    Point steer(Point paddle, Point puck, Point v, int skill = 50) {
        host.skillValue = skill;
        eng.shapes.paddle2 = paddle;
        eng.vars.p2x = paddle.left;
        eng.vars.p2y = paddle.top;
        eng.shapes.paddle1 = {-5000, 9000};
        eng.vars.puckx = puck.left - v.left;
        eng.vars.pucky = puck.top - v.top;
        eng.vars.puckvx = v.left;
        eng.vars.puckvy = v.top;
        eng.tick();
        return eng.shapes.paddle2;
    }
};

TEST_F(Steering, SidewaysFollowsThePuckCappedBySkill) {
    struct Case {
        float puckx, puckvx;
        int skill;
        float expectedLeft;
    };
    // The paddle stands at Left 1000; the puck is far down the table.
    const Case cases[] = {
        {2000, -150, 50, 1050},                      // to the right, moving left: the full skill
        {2000, 30, 50, 1030},                        // to the right, slower than the skill
        {2000, 80, 50, 1050},                        // to the right, faster: capped
        {500, 80, 50, 950},                          // to the left: |vx| capped
        {500, -30, 50, 970},    {1000, 80, 50, 950}, // level counts as left
        {2000, 0, 50, 1000},                         // no horizontal speed: stays
        {2000, 80, 0, 1000},                         // skill 0 never moves sideways
        {500, -80, 0, 1000},
    };
    for (const Case& c : cases) {
        eng = Engine(host);
        const Point p = steer({1000, 0}, {c.puckx, 3000}, {c.puckvx, 0}, c.skill);
        EXPECT_FLOAT_EQ(p.left, c.expectedLeft) << c.puckx << " " << c.puckvx << " k=" << c.skill;
        EXPECT_FLOAT_EQ(eng.vars.p2x, c.expectedLeft);
    }
}

TEST_F(Steering, ComesDownToMeetAHighPuck) {
    EXPECT_FLOAT_EQ(steer({3000, 0}, {300, 400}, {0, 0}).top, 100);
    // The next tick, with the puck still at 400.
    eng.tick();
    EXPECT_FLOAT_EQ(eng.shapes.paddle2.top, 200);
    EXPECT_FLOAT_EQ(eng.vars.p2y, 200);
}

TEST_F(Steering, RetreatsToTheTopEdgeAndRests) {
    EXPECT_FLOAT_EQ(steer({3000, 100}, {300, 600}, {0, 0}).top, -20);
    eng.tick();
    EXPECT_FLOAT_EQ(eng.shapes.paddle2.top, -20);
}

TEST_F(Steering, JumpsBackAsThePuckCrossesTheTopEnd) {
    EXPECT_FLOAT_EQ(steer({3000, 0}, {300, -50}, {0, -100}).top, -240);
    // Already 240 or more above the puck: it comes down 100 instead.
    EXPECT_FLOAT_EQ(steer({3000, -400}, {300, -50}, {0, -100}).top, -300);
}

TEST_F(Steering, P2yIsRefreshedOnlyByAVerticalMove) {
    // Rule B compares with p2y, not with the shape: p2y 0 with the shape at
    // Top 300 still sees a puck at 350 as further down.
    host.skillValue = 50;
    eng.shapes.paddle2 = {3000, 300};
    eng.vars.p2x = 3000;
    eng.vars.p2y = 0;
    eng.shapes.paddle1 = {-5000, 9000};
    eng.vars.puckx = 300;
    eng.vars.pucky = 350;
    eng.tick();
    EXPECT_FLOAT_EQ(eng.shapes.paddle2.top, 400);
    EXPECT_FLOAT_EQ(eng.vars.p2y, 400);
}

} // namespace
} // namespace puckrush::engine
