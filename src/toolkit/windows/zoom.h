// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A new size for every window at once.
namespace puckrush::toolkit {

// Sets the zoom (toolkit/units/twips.h) to 1, 1.5, 2, 2.5 or 3 and re-lays
// every open window from the twips it was built with (Form::followZoom).
void setZoom(double factor);

} // namespace puckrush::toolkit
