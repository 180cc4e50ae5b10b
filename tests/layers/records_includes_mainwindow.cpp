// SPDX-License-Identifier: GPL-3.0-or-later
// A records file that reaches up to the main window, which the layer table
// forbids: it must not compile where the records library compiles.
#include "mainwindow/form1.h"
#include "records/store.h"
