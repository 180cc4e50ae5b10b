// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The replay's timeline: a slider over the match's ticks with each goal
// marked where it was scored, the player's in the player's red and the
// computer's in its blue. A click puts the replay there at once; the arrow
// keys move a second, Page Up and Page Down ten, Home and End to either end.
// sought() tells each move the watcher made; the replay's own progress is
// shown by setTick() and tells nothing.
#include "replay/watch.h"

#include <QSlider>

#include <cstdint>
#include <vector>

namespace puckrush {

class Timeline : public QSlider {
    Q_OBJECT
  public:
    explicit Timeline(QWidget* parent = nullptr);

    // A replay of `length` ticks with these goals, at its Start.
    void setMatch(std::int64_t length, std::vector<replay::Goal> goals);
    void setTick(std::int64_t tick);
    // Where on the slider's width a tick lies, in pixels.
    int pixelOf(std::int64_t tick) const;

  signals:
    void sought(std::int64_t tick);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void describe();

    std::vector<replay::Goal> goals_;
    bool showing_ = false; // the replay's own progress is being shown
};

} // namespace puckrush
