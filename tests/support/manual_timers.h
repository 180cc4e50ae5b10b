// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Retry timers turned by hand, for window tests: run() moves their clock on
// and runs each timer as it falls due, with the events its task causes (an
// activation, a move) delivered before the next, as the event loop would.
#include "toolkit/windows/retrytimer.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace puckrush::testing {

class ManualRetryTimers final : public toolkit::RetryTimers {
  public:
    ManualRetryTimers() = default;
    ManualRetryTimers(const ManualRetryTimers&) = delete;
    ManualRetryTimers& operator=(const ManualRetryTimers&) = delete;

    std::unique_ptr<toolkit::RetryTimer> make(std::function<void()> task) override {
        return std::make_unique<Timer>(*this, std::move(task));
    }

    // Moves the clock on by `ms`, running every timer that falls due on the
    // way in the order of their due times.
    void run(int ms) {
        const std::int64_t end = now_ + ms;
        deliverEvents();
        // A timer of no interval that never stops would run for ever.
        for (int runs = 0; runs < 100'000; ++runs) {
            Timer* next = nullptr;
            for (Timer* t : timers_)
                if (t->due && *t->due <= end && (!next || *t->due < *next->due))
                    next = t;
            if (!next)
                break;
            now_ = *next->due;
            next->due = now_ + next->interval; // it repeats unless its task stops it
            next->task();
            deliverEvents();
        }
        now_ = end;
    }

    // Whether any timer is still running.
    bool anyActive() const {
        return std::any_of(timers_.begin(), timers_.end(), [](const Timer* t) { return t->due; });
    }

  private:
    struct Timer final : toolkit::RetryTimer {
        Timer(ManualRetryTimers& owner, std::function<void()> task)
            : owner(owner), task(std::move(task)) {
            owner.timers_.push_back(this);
        }
        ~Timer() override { std::erase(owner.timers_, this); }
        void start(int ms) override {
            interval = ms;
            due = owner.now_ + ms;
        }
        void setInterval(int ms) override {
            interval = ms;
            if (due)
                due = owner.now_ + ms;
        }
        void stop() override { due.reset(); }
        bool isActive() const override { return due.has_value(); }

        ManualRetryTimers& owner;
        std::function<void()> task;
        int interval = 0;
        std::optional<std::int64_t> due;
    };

    static void deliverEvents() {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    std::int64_t now_ = 0; // ms
    std::vector<Timer*> timers_;
};

} // namespace puckrush::testing
