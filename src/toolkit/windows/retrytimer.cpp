// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/windows/retrytimer.h"

#include <QTimer>

namespace puckrush::toolkit {
namespace {

class QtRetryTimer final : public RetryTimer {
  public:
    // The task is tied to the timer's timeout, and a QTimer repeats unless it is made single-shot,
    // so the task runs at every interval until stop().
    explicit QtRetryTimer(std::function<void()> task) {
        QObject::connect(&timer_, &QTimer::timeout, std::move(task));
    }
    void start(int ms) override { timer_.start(ms); }
    void setInterval(int ms) override { timer_.setInterval(ms); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};

class QtRetryTimers final : public RetryTimers {
  public:
    std::unique_ptr<RetryTimer> make(std::function<void()> task) override {
        return std::make_unique<QtRetryTimer>(std::move(task));
    }
};

} // namespace

RetryTimers& realRetryTimers() {
    // A single instance is made on the first call and handed to every caller, while each timer it
    // makes stays separate.
    static QtRetryTimers timers;
    return timers;
}

} // namespace puckrush::toolkit
