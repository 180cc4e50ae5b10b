// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Places and sizes in twips, and the scales some windows lay their controls
// out in, as plain values: tables of the game (the cast, the layouts) hold
// them without knowing anything of Qt. twips.h maps them to pixels.
namespace puckrush::toolkit {

inline constexpr double designTwipsPerPixel = 15; // at zoom 1

// Places and sizes of the windows' controls: in twips, unless a table says
// it is in a window's own scale.
struct Point {
    double left = 0;
    double top = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};
struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};
// A line from (x1, y1) to (x2, y2).
struct Segment {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// How many twips one unit of a window's own scale is.
struct Scale {
    double twipsPerUnitX = 1;
    double twipsPerUnitY = 1;
};

inline constexpr Scale twipsScale{1, 1};
inline constexpr Scale centimetres{566.929, 566.929};  // the main window's own scale
inline constexpr Scale loginUnits{1.065024, 1.692526}; // the login dialog's own scale

} // namespace puckrush::toolkit
