// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls the windows are built from: thin layers over Qt widgets that
// raise the game's events by the game's rules. A value set by code that changes
// the control runs its handler at once, inside the setter (check box Click,
// scroll bar Change, list and combo Click, text box Change); a setter that
// changes nothing runs nothing. Handlers are ordinary Qt signals.
//
// One header per family; this one brings them all.
#include "toolkit/controls/buttons.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/lists.h"
#include "toolkit/controls/pictures.h"
#include "toolkit/controls/scrollbar.h"
#include "toolkit/controls/shapes.h"
#include "toolkit/controls/stacking.h"
#include "toolkit/controls/textbox.h"
