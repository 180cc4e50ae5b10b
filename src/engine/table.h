// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed geometry of the table and the tuning numbers of the engine.
// Every place and size is in twips (1440 per inch); speeds are twips per tick.
// Inside the table the origin is the top-left corner and y grows downward.

namespace puckrush::engine {

struct Point {
    float left = 0;
    float top = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

namespace table {
inline constexpr double width = 3495; // the picture box `Picture1`
inline constexpr double height = 5775;
inline constexpr double pieceSize = 255; // puck and both paddles share one size

inline constexpr double centreLineY = 2880; // Y1 of `Line1`
inline constexpr double centreLineX1 = 0;   // X1 of `Line1`: the top bound the computer watches
inline constexpr double mouthX1 = 1320;     // X1 of `Line3`: a goal needs mouthX1 < Left < mouthX2
inline constexpr double mouthX2 = 2160;     // X2 of `Line3`

inline constexpr double rightLimit = 3200; // the puck's Left rebounds beyond these
inline constexpr double bottomLimit = 5480;
inline constexpr double wallDamping = 0.8; // a rebound keeps 0.8 of the speed

inline constexpr double contactRadius = 240; // centre distance at which a paddle strikes
inline constexpr double contactTilt = 0.05;  // added to dx: a puck straight above has a direction

inline constexpr double playerGrip = 120; // the pointer holds the player's paddle 120 in

inline constexpr double cpuRetreat = 120;  // the computer's paddle goes back up 120 per tick
inline constexpr double cpuAdvance = 100;  // and comes down 100 per tick to meet a high puck
inline constexpr double cpuJump = 240;     // jumps up 240 as the puck crosses the top end
inline constexpr double cpuReach = 500;    // a puck whose Top is under this is met
inline constexpr double cpuJumpSpeed = 20; // the jump needs a puck slower than this downward

inline constexpr double latchSpeed = 15; // the player's latch frees unless the puck rises this fast

inline constexpr double reserveSpeed = 100; // the puck leaves a goal along the centre line
inline constexpr double serveSpeed = 200;   // Start serves straight down at this speed
inline constexpr double goalSplit = 100;    // a goal with Top under this went into the upper mouth

inline constexpr Point servePlace{120, 2760}; // where Start puts the puck
inline constexpr Point puckHome{120, 2760};   // design places of the pieces
inline constexpr Point paddle1Home{1680, 5160};
inline constexpr Point paddle2Home{1560, 240};
} // namespace table

} // namespace puckrush::engine
