// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lost-match window: the computer won; the flame marks the player.
#include "results/resultwindow.h"

namespace puckrush {

class Form1;

class loose : public ResultWindow {
    Q_OBJECT
  public:
    explicit loose(Form1& main);
};

} // namespace puckrush
