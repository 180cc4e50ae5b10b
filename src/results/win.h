// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The won-match window: the player beat the computer; the flame marks the opponent.
#include "results/resultwindow.h"

namespace puckrush {

class Form1;

class Win : public ResultWindow {
    Q_OBJECT
  public:
    explicit Win(Form1& main);
};

} // namespace puckrush
