// SPDX-License-Identifier: GPL-3.0-or-later
// The paddle's speed from held directions and a stick: the dead zone, the
// stick's curve, diagonals no faster than straight lines, keys and stick
// together no faster than either, the acceleration and its new start.
#include "input/drive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace puckrush::input;

namespace {

// Speed as a magnitude, so that diagonal and straight velocities can be compared.
double length(Twips t) {
    return std::hypot(t.x, t.y);
}

struct StickCase {
    Stick stick;
    double speed;
};

// gtest calls PrintTo to show parameter values in failure messages, so a failing case reads as (x,
// y) -> speed.
void PrintTo(const StickCase& c, std::ostream* out) {
    *out << "(" << c.stick.x << ", " << c.stick.y << ") -> " << c.speed;
}

class StickSpeed : public testing::TestWithParam<StickCase> {};

TEST_P(StickSpeed, GrowsWithTheSquareOfTheDeflectionPastTheDeadZone) {
    const auto [stick, speed] = GetParam();
    EXPECT_NEAR(length(stickSpeed(stick)), speed, 1e-9);
}

// Deflections of 0.2 and (0.1, -0.15) give no speed. A deflection of 0.6 gives a quarter of
// topSpeed. Full deflection on either axis, the diagonal (1, 1) and the overlong (-3, 0) all give
// exactly topSpeed.
INSTANTIATE_TEST_SUITE_P(Deflections, StickSpeed,
                         testing::Values(StickCase{{0, 0}, 0}, StickCase{{0.2, 0}, 0},
                                         StickCase{{0.1, -0.15}, 0},
                                         StickCase{{0.6, 0}, topSpeed * 0.25},
                                         StickCase{{1, 0}, topSpeed}, StickCase{{0, -1}, topSpeed},
                                         StickCase{{1, 1}, topSpeed},
                                         StickCase{{-3, 0}, topSpeed}));

TEST(StickSpeed, PointsWhereTheStickIsBent) {
    const Twips s = stickSpeed({-0.5, 0.5});
    EXPECT_LT(s.x, 0);
    EXPECT_GT(s.y, 0);
    EXPECT_NEAR(s.x, -s.y, 1e-9);
}

TEST(Drive, BuildsUpToTopSpeedWhileHeldAndStartsAgainOnceLetGo) {
    Drive drive;
    const Held right{.right = true};
    // Holding right starts at 30 and gains 10 per step until it reaches 110, where it stays.
    for (double want : {30.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0, 100.0, 110.0, 110.0})
        EXPECT_EQ(drive.step(right, {}).x, want);
    // Letting go drops the speed to 0, and the next press begins again at startSpeed rather than
    // at the speed reached before.
    EXPECT_EQ(drive.step({}, {}).x, 0);
    EXPECT_EQ(drive.step({.down = true}, {}).y, startSpeed);
}

TEST(Drive, ADiagonalIsNoFasterAndOppositesCancel) {
    Drive drive;
    const Twips diagonal = drive.peek({.left = true, .up = true}, {});
    EXPECT_NEAR(length(diagonal), startSpeed, 1e-9);
    EXPECT_LT(diagonal.x, 0);
    EXPECT_LT(diagonal.y, 0);
    // Holding left and right together cancels to zero on x.
    EXPECT_EQ(drive.peek({.left = true, .right = true}, {}), (Twips{0, 0}));
}

TEST(Drive, KeysAndAStickTogetherGoNoFasterThanTopSpeed) {
    Drive drive;
    for (int i = 0; i < 20; ++i)
        drive.step({.right = true}, {});
    // After twenty held steps the keys are at full speed. Adding a full stick deflection still
    // gives only topSpeed, and the stick alone at 0.6 gives a quarter of it.
    EXPECT_NEAR(length(drive.peek({.right = true}, {1, 0})), topSpeed, 1e-9);
    EXPECT_NEAR(length(drive.peek({}, {0.6, 0})), topSpeed * 0.25, 1e-9);
}

TEST(MoveWithin, KeepsTheGripInsideTheBounds) {
    // The expected clamps read the bounds as lower x, lower y, upper x, upper y. For example, 200
    // - 110 stops at 120 and 3050 - 110 stops at 3000, while a move that stays inside the bounds
    // is applied as given.
    const Bounds b{120, 3000, 3360, 5640};
    EXPECT_EQ(moveWithin({200, 4000}, {-110, 0}, b), (Twips{120, 4000}));
    EXPECT_EQ(moveWithin({3300, 5600}, {110, 110}, b), (Twips{3360, 5640}));
    EXPECT_EQ(moveWithin({1800, 3050}, {0, -110}, b), (Twips{1800, 3000}));
    EXPECT_EQ(moveWithin({1800, 4000}, {30, -40}, b), (Twips{1830, 3960}));
}

} // namespace
