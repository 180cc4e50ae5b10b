// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The replay bar: what lies under the table, in the skill row's place, while
// a replay is watched. Play/Pause, Step (one tick on, held), the speed
// (½×, 1×, 2×, 4×) and the timeline with the goals marked.
//
// The bar shows what it is told (show()) and tells what the watcher asked
// through its signals; the replay itself is the play model's.
#include "replay/watch.h"
#include "toolkit/controls/buttons.h"
#include "toolkit/controls/lists.h"
#include "watch/timeline.h"

#include <QWidget>

#include <cstdint>
#include <vector>

namespace puckrush {

// A button that shows a small drawn sign instead of a caption.
class SignButton : public toolkit::CommandButton {
    Q_OBJECT
  public:
    enum class Sign { Play, Pause, Step };
    explicit SignButton(QWidget* parent = nullptr);
    void setSign(Sign sign);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Sign sign_ = Sign::Play;
};

class ReplayBar : public QWidget {
    Q_OBJECT
  public:
    // In twips, the bar's size at the design size.
    static constexpr double widthTwips = 3735;
    static constexpr double heightTwips = 375;

    explicit ReplayBar(QWidget* parent = nullptr);

    // A replay of `length` ticks with these goals, at its Start.
    void setMatch(std::int64_t length, std::vector<replay::Goal> goals);
    // Where the replay is and how it runs.
    void show(std::int64_t tick, bool playing, replay::Speed speed);
    using QWidget::show;

    SignButton PlayPause;
    SignButton Step;
    toolkit::ComboBox Speed;
    Timeline Line;

  signals:
    void playPressed(bool play); // Play (true) or Pause (false)
    void stepPressed();
    void speedChosen(replay::Speed speed);
    void sought(std::int64_t tick);

  private:
    bool playing_ = false;
};

// The speed list's entries, in the order of replay::speeds.
QString speedName(replay::Speed speed);

} // namespace puckrush
