// The game's figures in one run: the cost of a tick in a rally, the tick
// driver's real rate, the time from process start to the main window's first
// paint, and memory and CPU over a stretch of simulated play (Start, Paddle
// Free, the pointer chasing the puck every frame, a new match whenever one
// ends). Runs on whatever QT_QPA_PLATFORM says; offscreen when there is no
// display.
//
//   puckrush-bench [--play-seconds N] [--rate-seconds N] [--tick-count N]
#include "mainwindow/form1.h"
#include "rally.h"
#include "results/loose.h"
#include "results/win.h"
#include "toolkit/fonts.h"
#include "toolkit/twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace puckrush;
using Clock = std::chrono::steady_clock;

struct Options {
    double playSeconds = 60;
    double rateSeconds = 10;
    long tickCount = 2'000'000;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const double value = std::atof(argv[i + 1]);
        if (flag == "--play-seconds")
            o.playSeconds = value;
        else if (flag == "--rate-seconds")
            o.rateSeconds = value;
        else if (flag == "--tick-count")
            o.tickCount = static_cast<long>(value);
        else
            std::fprintf(stderr, "unknown flag %s\n", flag.c_str());
    }
    o.playSeconds = std::max(o.playSeconds, o.rateSeconds);
    return o;
}

// ---- the engine alone

// The engine benchmark's rally, timed with a plain clock.
double tickNanoseconds(long ticks) {
    bench::Rally rally;
    float checksum = 0;
    const auto start = Clock::now();
    for (long n = 0; n < ticks; ++n) {
        rally.step();
        checksum += rally.engine.vars.puckx;
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    if (std::isnan(checksum))
        std::puts("(the rally went wrong)");
    return ns / static_cast<double>(ticks);
}

// ---- the process

double processStartBootSeconds() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return NAN;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which ends with the last ')'; starttime is field 22.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return NAN;
    return fields[19].toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double bootSecondsNow() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long rssKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

double cpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// Notes the first paint of the main window or its table.
class FirstPaint : public QObject {
  public:
    std::optional<double> at; // boot seconds
    QEventLoop waiting;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !at) {
            at = bootSecondsNow();
            QTimer::singleShot(0, &waiting, &QEventLoop::quit);
        }
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop, sleeping while idle as the game does, until `seconds`
// pass or quit() is called on the returned loop's behalf.
void runEvents(double seconds, QEventLoop& loop) {
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

// ---- simulated play

class Player {
  public:
    explicit Player(Form1& form) : form_(form) {}

    void begin() {
        form_.Free->setValue(1);
        form_.List1->setText(QStringLiteral("9"));
        form_.startme_Click();
    }

    // One frame: the pointer goes for the puck, from a little below it; a new
    // match when one has ended, a new serve when the puck has come to rest.
    void frame() {
        if (form_.win.isLoaded() || form_.lose.isLoaded()) {
            form_.win.unload();
            form_.lose.unload();
            ++matches_;
            form_.startme_Click();
        }
        const auto& v = form_.engine.vars;
        if (std::abs(v.puckvx) + std::abs(v.puckvy) < 1) {
            if (++still_ > 64)
                form_.startme_Click();
        } else {
            still_ = 0;
        }
        const engine::Point puck = form_.engine.shapes.puck;
        const double wobble = 200 * std::sin(frames_++ * 0.3);
        const QPointF at(toolkit::toPixels(puck.left + 127 + wobble),
                         toolkit::toPixels(puck.top + 127 + 180));
        QMouseEvent move(QEvent::MouseMove, at, form_.Picture1->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form_.Picture1, &move);
    }

    int matches() const { return matches_; }

  private:
    Form1& form_;
    int still_ = 0;
    int frames_ = 0;
    int matches_ = 0;
};

struct RateFigures {
    double ticksPerSecond;
    double p99GapMs;
    double maxGapMs;
};

RateFigures rateOf(const std::vector<double>& tickTimes) {
    if (tickTimes.size() < 2)
        return {0, 0, 0};
    std::vector<double> gaps;
    for (std::size_t i = 1; i < tickTimes.size(); ++i)
        gaps.push_back((tickTimes[i] - tickTimes[i - 1]) * 1000);
    std::sort(gaps.begin(), gaps.end());
    const double span = tickTimes.back() - tickTimes.front();
    const std::size_t p99 = std::min(gaps.size() - 1, gaps.size() * 99 / 100);
    return {static_cast<double>(gaps.size()) / span, gaps[p99], gaps.back()};
}

// Least-squares slope of RSS over time, KiB per minute.
double slopeKibPerMinute(const std::vector<std::pair<double, long>>& samples) {
    if (samples.size() < 2)
        return 0;
    double mt = 0, mr = 0;
    for (const auto& [t, r] : samples) {
        mt += t;
        mr += static_cast<double>(r);
    }
    mt /= static_cast<double>(samples.size());
    mr /= static_cast<double>(samples.size());
    double num = 0, den = 0;
    for (const auto& [t, r] : samples) {
        num += (t - mt) * (static_cast<double>(r) - mr);
        den += (t - mt) * (t - mt);
    }
    return den > 0 ? num / den * 60 : 0;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    toolkit::registerBundledFonts();

    // The main window as the game opens it.
    FirstPaint paint;
    auto* form = new Form1;
    form->installEventFilter(&paint);
    form->Picture1->installEventFilter(&paint);
    form->load();
    form->show();
    runEvents(10, paint.waiting);
    const double started = processStartBootSeconds();

    std::printf("Puckrush benchmark (platform %s)\n", qPrintable(QGuiApplication::platformName()));
    if (paint.at)
        std::printf("first paint of the main window: %.0f ms after process start\n",
                    (*paint.at - started) * 1000);
    else
        std::printf("first paint of the main window: none within 10 s\n");

    std::printf("one tick in a rally: %.1f ns (mean of %ld ticks)\n",
                tickNanoseconds(options.tickCount), options.tickCount);
    std::fflush(stdout);

    // Play.
    Player player(*form);
    std::vector<double> tickTimes;
    QElapsedTimer clock;
    QObject::connect(&form->Timer1, &toolkit::TickDriver::tick, [&] {
        const double now = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
        if (now < options.rateSeconds)
            tickTimes.push_back(now);
    });
    clock.start();
    player.begin();
    QTimer frames;
    QObject::connect(&frames, &QTimer::timeout, [&] { player.frame(); });
    frames.start(16);

    std::vector<std::pair<double, long>> rss{{0.0, rssKib()}};
    const double cpuStart = cpuSeconds();
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        rss.emplace_back(static_cast<double>(clock.elapsed()) / 1000, rssKib());
    });
    sampler.start(1000);
    QEventLoop play;
    runEvents(options.playSeconds, play);
    const double cpuUsed = cpuSeconds() - cpuStart;
    const double played = static_cast<double>(clock.elapsed()) / 1000;
    rss.emplace_back(played, rssKib());
    frames.stop();
    sampler.stop();

    const RateFigures rate = rateOf(tickTimes);
    std::printf("tick driver over %.0f s of play: %.2f ticks/s (target %d), 99th-percentile gap "
                "%.2f ms, longest %.2f ms\n",
                options.rateSeconds, rate.ticksPerSecond, toolkit::TickDriver::ticksPerSecond,
                rate.p99GapMs, rate.maxGapMs);
    long low = rss.front().second, high = low;
    for (const auto& sample : rss) {
        low = std::min(low, sample.second);
        high = std::max(high, sample.second);
    }
    std::printf("memory (RSS) over %.0f s of play: %ld KiB at Start, %ld KiB at the end, "
                "%ld..%ld KiB, trend %+.0f KiB/min\n",
                played, rss.front().second, rss.back().second, low, high, slopeKibPerMinute(rss));
    std::printf("RSS every 10 s (KiB):");
    for (const auto& [t, kib] : rss)
        if (static_cast<long>(t) % 10 == 0)
            std::printf(" %ld", kib);
    std::printf("\n");
    std::printf("CPU: %.1f %% of one core (%.2f s over %.0f s of play), %d match(es) played out\n",
                100 * cpuUsed / played, cpuUsed, played, player.matches());

    form->Bye_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
