// SPDX-License-Identifier: GPL-3.0-or-later
// Paddle contacts: push-out, the reflection of `nvitesse`, the paddle's push.
#include "engine/engine.h"
#include "engine/recording_host.h"

#include <gtest/gtest.h>

#include <cmath>

namespace puckrush::engine {
namespace {

struct Contact : ::testing::Test {
    RecordingHost host;
    Engine eng{host};

    // Sets up a tick at whose contact step the player's paddle stands at
    // `paddle` (having been at `old` the tick before) and the puck, after its
    // advance, at `puck` with velocity `v`. The computer's paddle is parked away.
    void playerContactAt(Point paddle, Point old, Point puck, Point v) {
        eng.vars.puckx = puck.left - v.left;
        eng.vars.pucky = puck.top - v.top;
        eng.vars.puckvx = v.left;
        eng.vars.puckvy = v.top;
        eng.vars.p1x = old.left;
        eng.vars.p1y = old.top;
        eng.shapes.paddle1 = paddle;
        eng.shapes.paddle2 = {-5000, -9000};
        eng.vars.p2x = -5000;
        eng.vars.p2y = -9000;
        host.skillValue = 0;
    }
};

TEST_F(Contact, HeadOnFromAboveWithTheStillPaddle) {
    playerContactAt({1000, 4000}, {1000, 4000}, {1000, 3800}, {0, 100});
    eng.tick();
    EXPECT_FLOAT_EQ(eng.vars.puckx, 1000);
    EXPECT_FLOAT_EQ(eng.vars.pucky, 3760);
    EXPECT_NEAR(eng.vars.puckvx, 0.04, 0.005);
    EXPECT_NEAR(eng.vars.puckvy, -100, 0.01);
    EXPECT_TRUE(eng.vars.hit1);
    ASSERT_EQ(host.cues.size(), 1u);
    EXPECT_EQ(host.cues[0], "sounds\\dodge.wav");
}

TEST_F(Contact, PaddleMovingUpHandsOverItsMovement) {
    playerContactAt({1000, 4000}, {1000, 4060}, {1000, 3800}, {0, 100});
    eng.tick();
    EXPECT_NEAR(eng.vars.puckvy, -160, 0.01);
}

TEST_F(Contact, GlancingContactSendsThePuckSideways) {
    playerContactAt({1000, 4000}, {1000, 4000}, {1100, 3900}, {0, 100});
    eng.tick();
    EXPECT_NEAR(eng.vars.puckx, 1169.7, 0.05);
    EXPECT_NEAR(eng.vars.pucky, 3830.3, 0.05);
    EXPECT_NEAR(eng.vars.puckvx, 100, 0.01);
    EXPECT_NEAR(eng.vars.puckvy, 0.03, 0.01);
}

TEST_F(Contact, NoContactAtExactlyTheRadiusOrWhileLatched) {
    playerContactAt({1000, 4000}, {1000, 4000}, {1000, 3760}, {0, 100});
    eng.tick();
    EXPECT_TRUE(host.cues.empty());
    EXPECT_FALSE(eng.vars.hit1);

    // The latch is freed at the start of the tick only for a puck not going
    // up at 15 or more: a puck rising through the paddle passes over it.
    playerContactAt({1000, 4000}, {1000, 4000}, {1000, 3950}, {0, -50});
    eng.vars.hit1 = true;
    eng.tick();
    EXPECT_TRUE(host.cues.empty());
    EXPECT_FLOAT_EQ(eng.vars.pucky, 3950);
}

TEST_F(Contact, PuckRightOnAPaddleIsSentAwayFromThatPaddlesEnd) {
    playerContactAt({1000, 4000}, {1000, 4000}, {1000, 4000}, {0, 0});
    eng.tick();
    EXPECT_FLOAT_EQ(eng.vars.puckx, 1000);
    EXPECT_FLOAT_EQ(eng.vars.pucky, 3760); // up the table, toward the computer
    EXPECT_TRUE(std::isfinite(eng.vars.puckvx));
    EXPECT_TRUE(std::isfinite(eng.vars.puckvy));

    // The computer's paddle, resting at the top edge, sends it down the table.
    eng = Engine(host);
    host.skillValue = 0;
    eng.shapes.paddle1 = {-5000, 9000};
    eng.shapes.paddle2 = {1000, 0};
    eng.vars.p2x = 1000;
    eng.vars.puckx = 1000;
    eng.vars.pucky = 20;
    eng.vars.puckvy = -20; // frees the computer's latch and lands on its paddle
    eng.tick();
    EXPECT_EQ(eng.shapes.paddle2, (Point{1000, 0}));
    EXPECT_FLOAT_EQ(eng.vars.puckx, 1000);
    EXPECT_FLOAT_EQ(eng.vars.pucky, 240);
    EXPECT_TRUE(std::isfinite(eng.vars.puckvx));
    EXPECT_TRUE(std::isfinite(eng.vars.puckvy));
}

TEST_F(Contact, BothPaddlesInOneTickPlayerFirst) {
    // The player's paddle pushes the puck up onto the computer's paddle, which
    // has just come down to meet it; the computer's block sees the new place.
    host.skillValue = 0;
    eng.shapes.paddle1 = {1000, 400};
    eng.vars.p1x = 1000;
    eng.vars.p1y = 400;
    eng.shapes.paddle2 = {1000, 0};
    eng.vars.p2x = 1000;
    eng.vars.puckx = 1000;
    eng.vars.pucky = 220;
    eng.vars.puckvy = -20;
    eng.tick();
    EXPECT_EQ(eng.shapes.paddle2, (Point{1000, 100}));
    EXPECT_EQ(host.cues.size(), 2u);
    EXPECT_TRUE(eng.vars.hit1);
    EXPECT_TRUE(eng.vars.hit2);
    EXPECT_FLOAT_EQ(eng.vars.pucky, 100 + 240); // pushed out by the computer's paddle last
}

TEST(Nvitesse, ReflectsTheNormalComponentAndKeepsTheSpeed) {
    struct Case {
        float vx, vy, dx, dy;
    };
    for (const Case c : {Case{0, 100, 0.05f, 240}, Case{30, -70, 120, 40}, Case{-80, 5, -200, -60},
                         Case{50, 50, 169.75f, 169.70f}}) {
        float vx = c.vx, vy = c.vy;
        nvitesse(vx, vy, c.dx, c.dy);
        EXPECT_NEAR(std::hypot(vx, vy), std::hypot(c.vx, c.vy), 1e-3);
        // Normal along (dx, -dy): puck minus paddle. Its component changes sign.
        const double nx = c.dx, ny = -c.dy, n = std::hypot(nx, ny);
        EXPECT_NEAR((vx * nx + vy * ny) / n, -(c.vx * nx + c.vy * ny) / n, 1e-3);
    }
}

} // namespace
} // namespace puckrush::engine
