// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A synthetic pointer for the benchmark: a thread that moves the X server's
// pointer through XTest at a fixed rate, along a figure over a rectangle of
// the screen, and logs when each position was sent. The X libraries are
// loaded at run time, so the benchmark builds without their headers and says
// so when they are missing.
#include <dlfcn.h>
#include <pthread.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace puckrush::bench {

inline std::int64_t monotonicNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

class XLink {
  public:
    XLink() {
        x11_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11_ || !xtst_)
            return;
        openDisplay_ = reinterpret_cast<OpenDisplay>(dlsym(x11_, "XOpenDisplay"));
        closeDisplay_ = reinterpret_cast<CloseDisplay>(dlsym(x11_, "XCloseDisplay"));
        flush_ = reinterpret_cast<Flush>(dlsym(x11_, "XFlush"));
        keycode_ = reinterpret_cast<KeysymToKeycode>(dlsym(x11_, "XKeysymToKeycode"));
        motion_ = reinterpret_cast<FakeMotion>(dlsym(xtst_, "XTestFakeMotionEvent"));
        key_ = reinterpret_cast<FakeKey>(dlsym(xtst_, "XTestFakeKeyEvent"));
        if (openDisplay_ && closeDisplay_ && flush_ && keycode_ && motion_ && key_)
            display_ = openDisplay_(nullptr);
    }
    ~XLink() {
        if (display_)
            closeDisplay_(display_);
    }
    XLink(const XLink&) = delete;
    XLink& operator=(const XLink&) = delete;

    bool ok() const { return display_ != nullptr; }
    void moveTo(int x, int y) {
        motion_(display_, -1, x, y, 0);
        flush_(display_);
    }
    void pressReturn() {
        const unsigned char code = keycode_(display_, 0xff0d); // XK_Return
        key_(display_, code, 1, 0);
        key_(display_, code, 0, 0);
        flush_(display_);
    }

  private:
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using Flush = int (*)(void*);
    using KeysymToKeycode = unsigned char (*)(void*, unsigned long);
    using FakeMotion = int (*)(void*, int, int, int, unsigned long);
    using FakeKey = int (*)(void*, unsigned int, int, unsigned long);

    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    void* display_ = nullptr;
    OpenDisplay openDisplay_ = nullptr;
    CloseDisplay closeDisplay_ = nullptr;
    Flush flush_ = nullptr;
    KeysymToKeycode keycode_ = nullptr;
    FakeMotion motion_ = nullptr;
    FakeKey key_ = nullptr;
};

struct Area {
    int left, top, width, height; // screen pixels
};

// Moves the pointer `hz` times a second over `area` for `seconds`, on its own
// thread and its own X connection.
class PointerSweep {
  public:
    struct Sent {
        std::int64_t atNs;
        int x, y;
    };

    PointerSweep(Area area, double hz, double seconds)
        : area_(area), hz_(hz), log_(static_cast<std::size_t>(hz * seconds) + 16) {
        thread_ = std::thread([this] { run(); });
    }
    ~PointerSweep() { stop(); }

    void stop() {
        stopping_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    bool ok() const { return ok_; }
    double threadCpuSeconds() const { return cpu_; }
    // The positions sent so far; safe to read while the thread runs.
    std::size_t sentCount() const { return count_.load(std::memory_order_acquire); }
    const Sent& sent(std::size_t i) const { return log_[i]; }

  private:
    void run() {
        pthread_setname_np(pthread_self(), "pointer-sweep");
        XLink x;
        ok_ = x.ok();
        if (!ok_)
            return;
        timespec cpu0{}, cpu1{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
        const std::int64_t start = monotonicNs();
        const auto periodNs = static_cast<std::int64_t>(1e9 / hz_);
        for (std::size_t i = 0; i < log_.size() && !stopping_; ++i) {
            const std::int64_t due = start + static_cast<std::int64_t>(i) * periodNs;
            std::this_thread::sleep_until(
                std::chrono::steady_clock::time_point(std::chrono::nanoseconds(due)));
            // A Lissajous figure: it crosses the whole area and seldom
            // revisits a pixel soon.
            const double t = static_cast<double>(due - start) * 1e-9;
            const int px =
                area_.left + static_cast<int>(std::lround(
                                 (0.5 + 0.45 * std::sin(2 * M_PI * 0.37 * t)) * area_.width));
            const int py =
                area_.top + static_cast<int>(std::lround(
                                (0.5 + 0.45 * std::sin(2 * M_PI * 0.61 * t + 1)) * area_.height));
            log_[i] = {monotonicNs(), px, py};
            x.moveTo(px, py);
            count_.store(i + 1, std::memory_order_release);
        }
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
        cpu_ = static_cast<double>(cpu1.tv_sec - cpu0.tv_sec) +
               static_cast<double>(cpu1.tv_nsec - cpu0.tv_nsec) * 1e-9;
    }

    Area area_;
    double hz_;
    std::vector<Sent> log_;
    std::atomic<std::size_t> count_{0};
    std::atomic<bool> stopping_{false};
    bool ok_ = false;
    double cpu_ = 0;
    std::thread thread_;
};

} // namespace puckrush::bench
