// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one interface through which the engine reaches the world around it:
// the controls it reads (skill, Paddle Free, match length, score captions) and
// the things it makes happen (cues, the rebound beep, a result window).
// The main window implements it; the tests and the trace tool do too.
#include <string_view>

namespace puckrush::engine {

enum class Side { Player, Computer };
enum class Result { Won, Lost };

class Host {
  public:
    virtual ~Host() = default;

    virtual int skill() const = 0;       // Value of `cpu`, 0..100
    virtual bool paddleFree() const = 0; // Value of `Free` is 1
    virtual int matchLength() const = 0; // the number in `List1`'s text

    virtual int score(Side side) const = 0;          // the number in `Scorered` / `Scoreblue`
    virtual void setScore(Side side, int value) = 0; // written back as decimal text

    virtual void playCue(std::string_view path) = 0; // a cue path such as "sounds\\dodge.wav"
    virtual void beep() = 0;                         // one rebound from a side or an end

    // The match is over: show the Start button, hide Stop, show `Win` or `loose`.
    // Showing the result window disables the tick.
    virtual void endMatch(Result result) = 0;
};

} // namespace puckrush::engine
