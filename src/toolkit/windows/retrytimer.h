// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timers a window's retries run on: a focus keeper trying again until it
// is active, a window just shown looking for its frame. The game uses Qt's
// timers; a test hands its windows timers it turns by hand, so the retries
// run to their end without real time passing.
#include <functional>
#include <memory>

namespace puckrush::toolkit {

// A repeating timer: once started it runs its task every interval until it
// is stopped.
class RetryTimer {
  public:
    virtual ~RetryTimer() = default;
    // The first run `ms` from now.
    virtual void start(int ms) = 0;
    // A running timer starts its wait again from now, with the new interval.
    virtual void setInterval(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class RetryTimers {
  public:
    virtual ~RetryTimers() = default;
    virtual std::unique_ptr<RetryTimer> make(std::function<void()> task) = 0;
};

// Qt's timers, in the thread that makes them.
RetryTimers& realRetryTimers();

} // namespace puckrush::toolkit
