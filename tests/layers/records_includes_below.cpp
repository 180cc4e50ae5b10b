// SPDX-License-Identifier: GPL-3.0-or-later
// A records file that includes only what the records library links: it
// compiles where the records library compiles.
#include "files/regularfile.h"
#include "records/store.h"
#include "toolkit/units/text.h"
