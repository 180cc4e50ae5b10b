// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recorded match watched: the rerun moved on, held, stepped and sought,
// with what the watcher's timeline marks (the goals) worked out beforehand.
//
// Before a replay is shown it is surveyed: played through once by the
// engine we have. A replay made by an engine of other results, or whose final
// score does not come out as recorded, would show a different match than the
// one played, so it is refused instead.
//
// Seeking runs the match again from its Start, quietly, up to the tick
// sought: a five-minute match takes a few milliseconds.
#include "replay/rerun.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace puckrush::replay {

// Whether a replay plays here.
enum class Verdict {
    Plays,       // the match comes out as recorded
    OtherEngine, // made by an engine that gives other results
    OtherScore,  // the final score does not come out as recorded
};

// A goal on the timeline: the tick that scored it, and for whom.
struct Goal {
    std::int64_t tick = 0;
    engine::Side scorer = engine::Side::Player;
    friend bool operator==(const Goal&, const Goal&) = default;
};

struct Survey {
    Verdict verdict = Verdict::Plays;
    std::vector<Goal> goals; // in tick order
    Score reached;           // the score the rerun came to
};

// Plays the whole recording once.
Survey survey(const Recording& recording);

// How fast a replay runs, against the match's own 64 ticks a second.
enum class Speed { Half, Normal, Double, Quadruple };
inline constexpr std::array<Speed, 4> speeds{Speed::Half, Speed::Normal, Speed::Double,
                                             Speed::Quadruple};
// Ticks run per two ticks of the clock.
constexpr int ticksPerTwo(Speed speed) {
    switch (speed) {
    case Speed::Half:
        return 1;
    case Speed::Normal:
        break;
    case Speed::Double:
        return 4;
    case Speed::Quadruple:
        return 8;
    }
    return 2;
}

class Watch {
  public:
    // At the match's Start, before its first tick.
    explicit Watch(std::shared_ptr<const Recording> recording);

    const Recording& recording() const { return *recording_; }
    const Rerun& rerun() const { return *rerun_; }
    std::int64_t tick() const { return rerun_->tick(); }
    std::int64_t length() const { return recording_->ticks; }
    bool atEnd() const { return rerun_->done(); }

    // The next tick, with its cues (rerun().cues()).
    void step();
    // The ticks one tick of the clock runs at `speed`: nought or more,
    // Half running one every other call. Calls `each` after every tick.
    template <class Each> void advance(Speed speed, Each&& each) {
        owed_ += ticksPerTwo(speed);
        for (; owed_ >= 2 && !atEnd(); owed_ -= 2) {
            step();
            each();
        }
        if (atEnd())
            owed_ = 0;
    }
    // The match as it stood after `tick` ticks (clamped to the match), played
    // again quietly from the Start.
    void seek(std::int64_t tick);

  private:
    std::shared_ptr<const Recording> recording_;
    std::unique_ptr<Rerun> rerun_;
    int owed_ = 0; // half ticks owed by the clock
};

} // namespace puckrush::replay
