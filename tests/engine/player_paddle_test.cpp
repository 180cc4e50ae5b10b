// SPDX-License-Identifier: GPL-3.0-or-later
// The player's paddle follows the pointer, kept below the centre line unless free.
#include "engine/engine.h"
#include "engine/recording_host.h"

#include <gtest/gtest.h>

namespace puckrush::engine {
namespace {

TEST(PlayerPaddle, FollowsThePointer) {
    struct Case {
        float x, y;
        bool free;
        Point expected;
    };
    // The paddle's corner sits 120 left of and above the pointer. When the paddle is not free, its
    // top is raised to at least 2880; for example, y 1000 gives max(880, 2880) = 2880.
    const Case cases[] = {
        {1000, 3100, false, {880, 2980}},
        {1000, 3000, false, {880, 2880}},
        {1000, 1000, false, {880, 2880}},
        {1000, 1000, true, {880, 880}},
        {60, 4000, false, {-60, 3880}},
        {5000, 9000, false, {4880, 8880}}, // nothing else bounds it
    };
    for (const Case& c : cases) {
        RecordingHost host;
        host.free = c.free;
        Engine eng(host);
        eng.movePlayerPaddle(c.x, c.y);
        EXPECT_EQ(eng.shapes.paddle1, c.expected) << c.x << "," << c.y << " free=" << c.free;
    }
}

TEST(PlayerPaddle, TheTickSamplesOnlyTheLastMove) {
    RecordingHost host;
    Engine eng(host);
    eng.tick();
    eng.movePlayerPaddle(500, 4000);
    eng.movePlayerPaddle(700, 4500);
    eng.tick();
    // 1680 is the x sampled by the first tick, before any move. The second tick sees only the last
    // move, (700, 4500), which gives (580, 4380).
    EXPECT_EQ(eng.vars.p1oldx, 1680);
    EXPECT_EQ(eng.vars.p1x, 580);
    EXPECT_EQ(eng.vars.p1y, 4380);
}

// The test expects free to take effect only when the pointer moves. Clearing it before a tick
// leaves the paddle at (880, 880).
TEST(PlayerPaddle, ChangingFreeMovesNothingByItself) {
    RecordingHost host;
    host.free = true;
    Engine eng(host);
    eng.movePlayerPaddle(1000, 1000);
    host.free = false;
    eng.tick();
    EXPECT_EQ(eng.shapes.paddle1, (Point{880, 880}));
}

} // namespace
} // namespace puckrush::engine
