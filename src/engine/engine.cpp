// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/engine.h"

#include "engine/cues.h"

#include <array>
#include <cfloat>
#include <cmath>

namespace puckrush::engine {
namespace {

// Stores a double-precision result as a Single. A value beyond the Single
// range saturates instead of becoming infinite, so no position or velocity
// ever holds an infinity or a NaN.
float single(double v) {
    if (std::isnan(v))
        return 0.0f;
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(v);
}

enum class Compare { Less, Equal, AtMost };

// One of the ten match-end tests: length n, the side that reached n, and how
// the other side's score must compare with `bound`.
struct MatchEndTest {
    int n;
    Side reached;
    Compare compare;
    int bound;
    Result result;
};

constexpr std::array<MatchEndTest, 10> matchEndTests{{
    {1, Side::Computer, Compare::Less, 1, Result::Lost},
    {1, Side::Player, Compare::Equal, 0, Result::Won},
    {3, Side::Player, Compare::AtMost, 3, Result::Won},
    {5, Side::Player, Compare::AtMost, 5, Result::Won},
    {7, Side::Player, Compare::AtMost, 7, Result::Won},
    {9, Side::Player, Compare::AtMost, 9, Result::Won},
    {3, Side::Computer, Compare::AtMost, 3, Result::Lost},
    {5, Side::Computer, Compare::AtMost, 5, Result::Lost},
    {7, Side::Computer, Compare::AtMost, 7, Result::Lost},
    {9, Side::Computer, Compare::AtMost, 9, Result::Lost},
}};

constexpr Side other(Side s) {
    return s == Side::Player ? Side::Computer : Side::Player;
}

bool holds(const MatchEndTest& t, const Host& host) {
    // Each test reads the length and both scores afresh.
    const int n = host.matchLength();
    const int reached = host.score(t.reached);
    const int rest = host.score(other(t.reached));
    if (n != t.n || reached != t.n)
        return false;
    switch (t.compare) {
    case Compare::Less:
        return rest < t.bound;
    case Compare::Equal:
        return rest == t.bound;
    case Compare::AtMost:
        return rest <= t.bound;
    }
    return false;
}

} // namespace

float max(float a, float b) {
    return a > b ? a : b;
}

float min(float a, float b) {
    return (a > b || a < 0) ? b : a;
}

void nvitesse(float& vx, float& vy, float dx, float dy) {
    const float a = single(std::atan(static_cast<double>(dy) / dx));
    const double sa = std::sin(static_cast<double>(a));
    const double ca = std::cos(static_cast<double>(a));
    const double t = vy * ca + vx * sa;
    const float u = single(vy * sa - vx * ca);
    vx = single(t * sa + u * ca);
    vy = single(t * ca - u * sa);
}

void Engine::tick() {
    if (vars.goal) {
        handleGoal();
        return;
    }
    // Exactly one latch is released per tick: the player's unless the puck
    // is heading up at 15 or more.
    if (vars.puckvy > 0 || std::fabs(vars.puckvy) < table::latchSpeed)
        vars.hit1 = false;
    else
        vars.hit2 = false;

    if (!rebound())
        return;
    advance();

    vars.p1oldx = vars.p1x;
    vars.p1oldy = vars.p1y;
    vars.p2oldx = vars.p2x;
    vars.p2oldy = vars.p2y;
    vars.p1x = shapes.paddle1.left;
    vars.p1y = shapes.paddle1.top;

    steerComputer();
    contact(Paddle::Player);
    contact(Paddle::Computer);
}

bool Engine::rebound() {
    auto inMouth = [this] { return vars.puckx > table::mouthX1 && vars.puckx < table::mouthX2; };
    auto bounce = [this](float& v) {
        host_->beep();
        v = single(-table::wallDamping * v);
    };
    // The four walls are tested independently, so a puck beyond a corner
    // rebounds twice in one tick.
    if (vars.puckx < 0) {
        bounce(vars.puckvx);
        vars.puckx = -vars.puckx;
    }
    if (vars.pucky < 0) {
        if (inMouth()) {
            vars.goal = true;
            return false;
        }
        bounce(vars.puckvy);
        vars.pucky = -vars.pucky;
    }
    if (vars.puckx > table::rightLimit) {
        bounce(vars.puckvx);
        vars.puckx = single(2 * table::rightLimit - vars.puckx);
    }
    if (vars.pucky > table::bottomLimit) {
        if (inMouth()) {
            vars.goal = true;
            return false;
        }
        bounce(vars.puckvy);
        vars.pucky = single(2 * table::bottomLimit - vars.pucky);
    }
    return true;
}

void Engine::advance() {
    vars.puckx = single(static_cast<double>(vars.puckx) + vars.puckvx);
    vars.pucky = single(static_cast<double>(vars.pucky) + vars.puckvy);
    shapes.puck = {vars.puckx, vars.pucky};
}

void Engine::steerComputer() {
    Point& paddle = shapes.paddle2;
    const auto k = static_cast<float>(host_->skill());

    // Sideways: follow the puck, no faster than the skill allows.
    if (vars.puckx > vars.p2x)
        paddle.left = single(static_cast<double>(paddle.left) + min(vars.puckvx, k));
    else
        paddle.left = single(static_cast<double>(paddle.left) - min(std::fabs(vars.puckvx), k));
    vars.p2x = paddle.left;

    // Up and down: the first rule that matches.
    auto moveBy = [&](double step) {
        paddle.top = single(paddle.top + step);
        vars.p2y = paddle.top;
    };
    if (vars.pucky < table::centreLineX1 && vars.puckvy < table::cpuJumpSpeed) {
        const float gap = single(static_cast<double>(vars.p2y) - vars.pucky);
        moveBy(gap > -table::cpuJump ? -table::cpuJump : table::cpuAdvance);
    } else if (vars.pucky < table::cpuReach && vars.pucky > vars.p2y) {
        moveBy(table::cpuAdvance);
    } else if (paddle.top > 0) {
        moveBy(-table::cpuRetreat);
    }
}

void Engine::contact(Paddle which) {
    const bool player = which == Paddle::Player;
    const double px = player ? vars.p1x : vars.p2x;
    const double py = player ? vars.p1y : vars.p2y;
    const double poldx = player ? vars.p1oldx : vars.p2oldx;
    const double poldy = player ? vars.p1oldy : vars.p2oldy;
    bool& latch = player ? vars.hit1 : vars.hit2;

    const double ox = vars.puckx - px;
    const double oy = vars.pucky - py;
    const double d = std::sqrt(ox * ox + oy * oy);
    if (!(d < table::contactRadius) || latch)
        return;

    // Push the puck back out to exactly the contact radius.
    if (d > 0) {
        const float s = single(table::contactRadius / d);
        vars.puckx = single(px + s * ox);
        vars.pucky = single(py + s * oy);
    } else {
        // A puck right on the paddle has no direction of its own: it is sent
        // away from that paddle's own end, up the table from the player's
        // paddle and down it from the computer's.
        vars.puckx = single(px);
        vars.pucky = single(py + (player ? -table::contactRadius : table::contactRadius));
    }
    host_->playCue(cues::dodge);
    latch = true;

    const float dy = single(py - vars.pucky);
    const float dx = single(vars.puckx - px + table::contactTilt);
    nvitesse(vars.puckvx, vars.puckvy, dx, dy);

    // The paddle hands over its own movement, weighted by the contact direction.
    vars.puckvx =
        single(vars.puckvx + (px - poldx) * std::fabs(vars.puckx - px) / table::contactRadius);
    vars.puckvy =
        single(vars.puckvy + (py - poldy) * std::fabs(vars.pucky - py) / table::contactRadius);
}

void Engine::handleGoal() {
    vars.puckvx = static_cast<float>(table::reserveSpeed);
    vars.puckvy = 0;

    // A goal with the puck above the table went into the computer's mouth.
    if (vars.pucky < table::goalSplit) {
        host_->playCue(cues::woowee);
        host_->setScore(Side::Player, host_->score(Side::Player) + 1);
    } else {
        host_->playCue(cues::amIDead);
        host_->setScore(Side::Computer, host_->score(Side::Computer) + 1);
    }

    // Every test runs, even after one has held.
    for (const auto& test : matchEndTests) {
        if (!holds(test, *host_))
            continue;
        vars.puckx = shapes.puck.left;
        vars.pucky = shapes.puck.top;
        vars.puckvx = 0;
        vars.puckvy = 0;
        host_->endMatch(test.result);
    }

    vars.pucky = static_cast<float>(table::centreLineY);
    vars.goal = false;
}

void Engine::movePlayerPaddle(float x, float y) {
    shapes.paddle1.left = single(static_cast<double>(x) - table::playerGrip);
    const float top = single(static_cast<double>(y) - table::playerGrip);
    shapes.paddle1.top =
        host_->paddleFree() ? top : max(top, static_cast<float>(table::centreLineY));
}

void Engine::serve() {
    shapes.puck = table::servePlace;
    vars.puckx = shapes.puck.left;
    vars.pucky = shapes.puck.top;
    vars.puckvx = 0;
    vars.puckvy = static_cast<float>(table::serveSpeed);
    vars.goal = false;
}

void Engine::halt() {
    vars.puckvx = 0;
    vars.puckvy = 0;
}

} // namespace puckrush::engine
