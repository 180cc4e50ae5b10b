// SPDX-License-Identifier: GPL-3.0-or-later
// The game's figures in one run: the cost of a tick in a rally, the tick
// driver's real rate, the time from process start to the main window's first
// paint, and memory and CPU over a stretch of simulated play (Start, Paddle
// Free, the pointer chasing the puck every frame, a new match whenever one
// ends). Runs on whatever QT_QPA_PLATFORM says; offscreen when there is no
// display.
//
// With --compare (under an X server) it plays instead with a real pointer
// moved through the X server at 60 and 1000 Hz, round by round alternately
// with a peer game on the same server, and reports CPU, repaints, pixels,
// the pointer-to-screen latency of the paddle, the evenness of the puck's
// motion and the heap after 20 matches; where the game reads the pointer
// instead of its motion events, the same again with the events, alternated,
// and the X server's CPU and every thread's wake-ups beside each.
//
//   puckrush-bench [--play-seconds N] [--rate-seconds N] [--tick-count N]
//   puckrush-bench --compare [--rounds N] [--round-seconds N] [--peer PROGRAM]
//                  [--matches N] [--size PERCENT]
#include "mainwindow/form1.h"
#include "rally.h"
#include "results/resultwindow.h"
#include "toolkit/units/fonts.h"
#include "toolkit/units/twips.h"
#include "xpointer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmapCache>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#if __has_include("size/size.h")
#include "size/size.h"
#define PUCKRUSH_BENCH_SIZE 1
#endif

#if __has_include("toolkit/clock/pointersampler.h")
#define PUCKRUSH_BENCH_SAMPLER 1
#endif

#if __has_include("toolkit/platform/connection.h")
#include "toolkit/platform/connection.h"
#define PUCKRUSH_BENCH_UPLOAD 1
#endif

#if __has_include("mainwindow/motion.h")
#include "mainwindow/motion.h"
#define PUCKRUSH_BENCH_MOTION 1
#endif

#include <malloc.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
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
    bool compare = false;
    bool events = true; // --compare: also the turn with motion events instead of reads
    int rounds = 3;
    double roundSeconds = 10;
    int matches = 20;
    int sizePercent = 100;
    QString peer = QStringLiteral("/usr/games/tuxpuck");
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--compare" || flag == "--no-events") {
            (flag == "--compare" ? o.compare : o.events) = flag == "--compare";
            --i;
            continue;
        }
        if (i + 1 >= argc)
            break;
        const double value = std::atof(argv[i + 1]);
        if (flag == "--peer")
            o.peer = QString::fromLocal8Bit(argv[i + 1]);
        else if (flag == "--rounds")
            o.rounds = static_cast<int>(value);
        else if (flag == "--round-seconds")
            o.roundSeconds = value;
        else if (flag == "--size")
            o.sizePercent = static_cast<int>(value);
        else if (flag == "--matches")
            o.matches = std::max(2, static_cast<int>(value));
        else if (flag == "--play-seconds")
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

// ---- side by side with a peer, a real pointer through the X server

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Heap in use (malloc arenas and large blocks), KiB.
long heapKib() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const auto i = static_cast<std::size_t>(p / 100 * static_cast<double>(values.size() - 1));
    return values[i];
}

// The standard deviation over the mean.
double coefficientOfVariation(const std::vector<double>& values) {
    double mean = 0, var = 0;
    for (double v : values)
        mean += v;
    mean /= static_cast<double>(values.size());
    for (double v : values)
        var += (v - mean) * (v - mean);
    return std::sqrt(var / static_cast<double>(values.size())) / mean;
}

double median(const std::vector<double>& values) {
    return percentile(values, 50);
}

// ---- wake-ups and the X server

// Each thread's context switches so far (voluntary and not: every time it
// stopped running, which for a thread that waits is once per wake-up), by
// thread id, with the thread's name.
struct ThreadSwitches {
    std::map<QString, std::pair<QString, long>> byTid;
};

ThreadSwitches threadSwitches(qint64 pid) {
    ThreadSwitches t;
    const QString root =
        pid > 0 ? QStringLiteral("/proc/%1/task").arg(pid) : QStringLiteral("/proc/self/task");
    for (const QString& tid : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(root + '/' + tid + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        QString name;
        long switches = 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                name = QString::fromUtf8(line.mid(5).trimmed());
            else if (line.startsWith("voluntary_ctxt_switches:") ||
                     line.startsWith("nonvoluntary_ctxt_switches:"))
                switches += line.mid(line.indexOf(':') + 1).trimmed().toLong();
        }
        t.byTid[tid] = {name, switches};
    }
    return t;
}

// Wake-ups per second of each thread (by name; threads of one name summed)
// between two readings, leaving out the benchmark's own pointer thread.
std::map<QString, double> wakeupsPerSecond(const ThreadSwitches& before,
                                           const ThreadSwitches& after, double seconds) {
    std::map<QString, double> rates;
    for (const auto& [tid, now] : after.byTid) {
        const auto then = before.byTid.find(tid);
        if (then == before.byTid.end() || now.first == QLatin1String("pointer-sweep"))
            continue;
        rates[now.first] += static_cast<double>(now.second - then->second.second) / seconds;
    }
    return rates;
}

double total(const std::map<QString, double>& rates) {
    double sum = 0;
    for (const auto& [name, rate] : rates)
        sum += rate;
    return sum;
}

// The CPU time of a process so far. /proc/PID/stat counts it in clock ticks
// (10 ms), a tenth of what a game spends in a round of a few seconds: the
// scheduler's own count of each thread's time on a CPU (nanoseconds, in
// /proc/PID/task/TID/sched) is summed instead where the kernel shows it. A
// thread that ended is no longer counted there; the games and the X server
// keep theirs for the whole run.
double processCpuSecondsOf(qint64 pid) {
    if (pid <= 0)
        return NAN;
    double sum = 0;
    bool found = false;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile sched(tasks.filePath(tid + QStringLiteral("/sched")));
        if (!sched.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : sched.readAll().split('\n'))
            if (line.startsWith("se.sum_exec_runtime")) {
                sum += line.mid(line.indexOf(':') + 1).trimmed().toDouble() * 1e-3; // ms
                found = true;
            }
    }
    if (found)
        return sum;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return NAN;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return NAN;
    return (fields[11].toDouble() + fields[12].toDouble()) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The X server we draw on: the process at the other end of its local socket.
qint64 xServerPid() {
    const QByteArray display = qgetenv("DISPLAY");
    const int colon = display.lastIndexOf(':');
    if (colon < 0 || (colon > 0 && display.left(colon) != "unix"))
        return -1;
    const QByteArray number = display.mid(colon + 1).split('.').front();
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = "/tmp/.X11-unix/X" + number;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    qint64 pid = -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        ucred peer{};
        socklen_t length = sizeof peer;
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0)
            pid = peer.pid;
    }
    ::close(fd);
    return pid;
}

// Where the table last drew the player's paddle, in twips: the frame's place
// where the table keeps one, else the engine's (builds before frame pacing).
template <class View> engine::Point paintedPaddle(const View& view, const engine::Engine& e) {
    if constexpr (requires { view.drawnPlaces(); })
        return view.drawnPlaces()[1];
    else
        return e.shapes.paddle1;
}

template <class View> engine::Point paintedPuck(const View& view, const engine::Engine& e) {
    if constexpr (requires { view.drawnPlaces(); })
        return view.drawnPlaces()[2];
    else
        return e.shapes.puck;
}

// One painted frame: when, where the puck was drawn, and its velocity then.
struct PaintedFrame {
    std::int64_t atNs;
    engine::Point puck;
    float vx, vy;
};

// From painted frames: during straight runs (the velocity the same from frame
// to frame, the first two frames of each run left out), the coefficient of
// variation of the puck's step per frame, each step in ticks' worth of motion.
struct Evenness {
    double cv = NAN;              // coefficient of variation of the step
    double low = NAN, high = NAN; // 1st and 99th percentile of the step over its median
};

Evenness paintedEvenness(const std::vector<PaintedFrame>& frames) {
    std::vector<double> steps;
    std::size_t runStart = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const PaintedFrame& a = frames[i - 1];
        const PaintedFrame& b = frames[i];
        const double speed = std::hypot(b.vx, b.vy);
        if (a.vx != b.vx || a.vy != b.vy || speed < 5 || b.atNs - a.atNs > 100'000'000) {
            runStart = i;
            continue;
        }
        if (i - runStart < 3)
            continue;
        steps.push_back(std::hypot(b.puck.left - a.puck.left, b.puck.top - a.puck.top) / speed);
    }
    if (steps.size() < 10)
        return {};
    const double mid = median(steps);
    return {coefficientOfVariation(steps), percentile(steps, 1) / mid, percentile(steps, 99) / mid};
}

// Counts the table's repaints and the device pixels they cover, and for each
// repaint that shows the paddle somewhere new, the time since the pointer got
// there.
class TableWatch : public QObject {
  public:
    TableWatch(Form1& form) : form_(form) {
        form.Picture1->installEventFilter(this);
        // Frames put straight onto the window show no paint event.
        if constexpr (requires { &TableView::framePut; })
            connect(form.Picture1, &TableView::framePut, this,
                    [this](const QRegion& region) { painted(region); });
    }
    ~TableWatch() override { form_.Picture1->removeEventFilter(this); }

    const bench::PointerSweep* sweep = nullptr;
    long paints = 0;
    double pixels = 0;
    std::vector<double> latencyMs;
    std::vector<PaintedFrame> frames;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted(static_cast<QPaintEvent*>(event)->region());
        return false;
    }

  private:
    void painted(const QRegion& region) {
        const std::int64_t now = bench::monotonicNs();
        ++paints;
        const engine::Vars& v = form_.engine.vars;
        frames.push_back({now, paintedPuck(*form_.Picture1, form_.engine), v.puckvx, v.puckvy});
        const qreal ratio = form_.Picture1->devicePixelRatioF();
        for (const QRect& r : region)
            pixels += r.width() * r.height() * ratio * ratio;
        if (sweep)
            noteLatency(now);
    }

  private:
    void noteLatency(std::int64_t now) {
        const engine::Point paddle = paintedPaddle(*form_.Picture1, form_.engine);
        const double k = form_.Picture1->width() / engine::table::width;
        const QPointF local((paddle.left + engine::table::playerGrip) * k,
                            (paddle.top + engine::table::playerGrip) * k);
        const qreal ratio = form_.Picture1->devicePixelRatioF();
        const QPointF global = form_.Picture1->mapToGlobal(local) * ratio;
        const QPoint shown(static_cast<int>(std::lround(global.x())),
                           static_cast<int>(std::lround(global.y())));
        if (shown == lastShown_)
            return;
        lastShown_ = shown;
        auto same = [&](const bench::PointerSweep::Sent& s) {
            return s.x == shown.x() && s.y == shown.y();
        };
        // The latest position sent that this paint shows, then back to the
        // first of the sends that kept the pointer there.
        std::size_t i = sweep->sentCount();
        while (i > 0 && (sweep->sent(i - 1).atNs > now || !same(sweep->sent(i - 1))))
            if (--i == 0 || now - sweep->sent(i).atNs > 250'000'000)
                return;
        if (i == 0)
            return;
        --i;
        while (i > 0 && same(sweep->sent(i - 1)))
            --i;
        latencyMs.push_back(static_cast<double>(now - sweep->sent(i).atNs) * 1e-6);
    }

    Form1& form_;
    QPoint lastShown_{-1, -1};
};

// The peer game in its own process, with its own home folder.
class Peer {
  public:
    bool start(const QString& program, bench::XLink& x) {
        if (!home_.isValid() || !QFile::exists(program))
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home_.path());
        process_.setProcessEnvironment(env);
        process_.setProgram(program);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start();
        if (!process_.waitForStarted(5000))
            return false;
        // Through its title animation to the menu, then Return: "Play Match".
        QEventLoop wait;
        runEvents(7, wait);
        x.moveTo(area.left + area.width / 2, area.top + area.height / 2);
        x.pressReturn();
        runEvents(3, wait);
        return process_.state() == QProcess::Running;
    }
    ~Peer() {
        if (process_.state() != QProcess::NotRunning) {
            resume();
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
    double cpuSeconds() const { return processCpuSecondsOf(pid()); }
    qint64 pid() const { return process_.processId(); }

    // TuxPuck draws all the time, at rest too, and the X server works for
    // it: during another's turn it is stopped, so that turn's X server
    // figures are that game's alone.
    void hold() { signal(SIGSTOP); }
    void resume() { signal(SIGCONT); }

    // Its 640 x 480 window at the screen's top-left corner; the pointer
    // sweeps the near half of its table.
    bench::Area area{0, 0, 640, 480};
    bench::Area play{120, 300, 400, 150};

  private:
    void signal(int number) {
        if (process_.state() == QProcess::Running && pid() > 0)
            ::kill(static_cast<pid_t>(pid()), number);
    }

    QTemporaryDir home_;
    QProcess process_;
};

// Keeps a match going while the pointer plays: a new match when one has
// ended, a new serve when the puck has been at rest for a second. It looks
// every sixth tick, in the game's own wake-ups, so the game's figures carry
// no wake-ups of the benchmark's; when the ticks stop (the match is over) a
// timer a quarter of a second long, put off by every look, looks instead.
class Keeper {
  public:
    explicit Keeper(Form1& form) : form_(form) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
        QObject::connect(&form.Timer1, &toolkit::TickDriver::tick, [this] {
            if (active_ && ++ticks_ % 6 == 0)
                check();
        });
    }
    void begin() {
        form_.startme_Click();
        still_ = 0;
        active_ = true;
        timer_.start(250);
    }
    void end() {
        active_ = false;
        timer_.stop();
        if (form_.win.isLoaded() || form_.lose.isLoaded()) {
            form_.win.unload();
            form_.lose.unload();
        } else {
            form_.Stopme_Click();
        }
    }

  private:
    void check() {
        timer_.start(250);
        if (form_.win.isLoaded() || form_.lose.isLoaded()) {
            form_.win.unload();
            form_.lose.unload();
            form_.startme_Click();
        }
        const auto& v = form_.engine.vars;
        still_ = std::abs(v.puckvx) + std::abs(v.puckvy) < 1 ? still_ + 1 : 0;
        if (still_ > 10) {
            form_.startme_Click();
            still_ = 0;
        }
    }
    Form1& form_;
    QTimer timer_;
    bool active_ = false;
    long ticks_ = 0;
    int still_ = 0;
};

struct Tally {
    std::vector<double> cpuPercent;
    std::vector<double> xCpuPercent; // the X server's, over the same round
    std::vector<double> wakeups;     // the game's threads, per second
    std::vector<double> xWakeups;    // the X server's
    std::map<QString, std::vector<double>> threadWakeups;
    int roundsReading = 0; // ours: rounds that ended with the pointer being read
    std::vector<double> repaintsPerSecond;
    std::vector<double> pixelsPerSecond;
    std::vector<double> latencyMs;
    std::vector<double> paintedCv, paintedLow, paintedHigh;
};

void printTally(const char* who, int hz, const Tally& t) {
    if (t.cpuPercent.empty())
        return;
    const auto [low, high] = std::minmax_element(t.cpuPercent.begin(), t.cpuPercent.end());
    std::printf("  %-9s %4d Hz pointer: CPU %5.1f %% of a core (median of %zu rounds; %.1f..%.1f)",
                who, hz, median(t.cpuPercent), t.cpuPercent.size(), *low, *high);
    if (!t.repaintsPerSecond.empty())
        std::printf(", %.0f repaints/s, %.2f Mpx/s", median(t.repaintsPerSecond),
                    median(t.pixelsPerSecond) / 1e6);
    if (t.roundsReading > 0)
        std::printf(", pointer read in %d of them", t.roundsReading);
    std::printf("\n");
    if (!t.xCpuPercent.empty() && !std::isnan(median(t.xCpuPercent)))
        std::printf("            X server %5.1f %%, game + X %5.1f %%; X wakes %.0f/s\n",
                    median(t.xCpuPercent), median(t.cpuPercent) + median(t.xCpuPercent),
                    median(t.xWakeups));
    if (!t.wakeups.empty()) {
        std::printf("            wake-ups %.0f/s:", median(t.wakeups));
        for (const auto& [name, rates] : t.threadWakeups)
            if (median(rates) >= 1)
                std::printf(" %s %.0f", qPrintable(name), median(rates));
        std::printf("\n");
    }
}

// The rounds' ratios of one game's figure to another's, taken round by round
// (the two played minutes apart at most, under the same load).
void printRatio(const char* what, const std::vector<double>& ours,
                const std::vector<double>& theirs) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(ours.size(), theirs.size()); ++i)
        if (theirs[i] > 0)
            ratios.push_back(ours[i] / theirs[i]);
    if (ratios.empty())
        return;
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf(" %s %.2f (%.2f..%.2f)", what, median(ratios), *low, *high);
}

std::vector<double> plus(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> sum;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        sum.push_back(a[i] + b[i]);
    return sum;
}

#ifdef PUCKRUSH_BENCH_MOTION
// A straight run of the puck drawn on an exact frame clock against the ticks
// as they really ran in play (when each ran and when it fell due): the
// coefficient of variation of the distance it moves from frame to frame.
struct TickTime {
    std::int64_t ranNs, dueNs;
};

// The longest stretch of ticks run one after another in play, with no stop
// or restart of the tick between them.
std::vector<TickTime> longestRun(const std::vector<TickTime>& ticks) {
    std::size_t best = 0, bestLength = 0, start = 0;
    for (std::size_t i = 1; i <= ticks.size(); ++i) {
        const bool broken = i == ticks.size() ||
                            ticks[i].dueNs - ticks[i - 1].dueNs != toolkit::TickDriver::periodNs;
        if (!broken)
            continue;
        if (i - start > bestLength) {
            best = start;
            bestLength = i - start;
        }
        start = i;
    }
    return {ticks.begin() + static_cast<std::ptrdiff_t>(best),
            ticks.begin() + static_cast<std::ptrdiff_t>(best + bestLength)};
}

double evenness(const std::vector<TickTime>& all, double hz, bool smooth) {
    const std::vector<TickTime> ticks = longestRun(all);
    if (ticks.size() < 100)
        return NAN;
    constexpr float speed = 90; // twips per tick, down the table
    Motion motion(toolkit::TickDriver::periodNs);
    const auto frameNs = static_cast<std::int64_t>(1e9 / hz);
    std::size_t next = 0;
    float latest = 0;
    std::vector<double> steps;
    std::optional<double> previous;
    for (std::int64_t f = ticks.front().ranNs + 4 * frameNs; f < ticks.back().ranNs; f += frameNs) {
        // A frame first runs the ticks due by its time, so a tick is drawn
        // from when it ran or fell due, whichever came first.
        for (; next < ticks.size() && std::min(ticks[next].ranNs, ticks[next].dueNs) <= f; ++next) {
            latest = speed * static_cast<float>(next);
            motion.step({{0, latest}, {}}, ticks[next].dueNs);
        }
        const double drawn = smooth ? motion.at(f).puck.top : latest;
        if (previous)
            steps.push_back(drawn - *previous);
        previous = drawn;
    }
    return coefficientOfVariation(steps);
}
#endif

// Plays one-game matches, each won at once, and reads the heap after the
// first, halfway and after the last. With `emptyPixmapCache`, Qt's pixmap
// cache (bounded, and keyed among others by each new window's palette) is
// emptied after each match, to tell its growth from the game's.
void heapOverMatches(Form1& form, int matches, bool emptyPixmapCache) {
    form.List1->setText(QStringLiteral("1"));
    long afterFirst = 0, afterLast = 0, halfway = 0;
    long rssFirst = 0, rssLast = 0;
    for (int match = 1; match <= matches; ++match) {
        form.startme_Click();
        // Straight into the computer's mouth.
        form.engine.vars.puckx = 2100;
        form.engine.vars.pucky = 60;
        form.engine.vars.puckvx = 0;
        form.engine.vars.puckvy = -200;
        QElapsedTimer waited;
        waited.start();
        while (!form.win.isLoaded() && !form.lose.isLoaded() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QEventLoop settle;
        runEvents(0.2, settle);
        form.win.unload();
        form.lose.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        runEvents(0.2, settle);
        if (emptyPixmapCache)
            QPixmapCache::clear();
        if (match == 1) {
            afterFirst = heapKib();
            rssFirst = rssKib();
        }
        if (match == matches / 2)
            halfway = heapKib();
        afterLast = heapKib();
        rssLast = rssKib();
    }
    std::printf("heap%s: after 1 match %ld KiB, after %d %ld KiB, after %d %ld KiB (%+.1f KiB a "
                "match); RSS %ld -> %ld KiB\n",
                emptyPixmapCache ? " (Qt's pixmap cache emptied after each match)" : "", afterFirst,
                matches / 2, halfway, matches, afterLast,
                static_cast<double>(afterLast - afterFirst) / (matches - 1), rssFirst, rssLast);
}

// Before the first match nothing moves on the table: each side sits for a
// while, the other stopped, and its threads' wake-ups are counted. The game
// wakes for nothing once its idle tick has come to rest.
void restBeforeTheFirstMatch(Form1& form, Peer* peer, QEventLoop& settle) {
    constexpr double seconds = 5;
    runEvents(1, settle); // the computer's paddle reaches its place
    if (peer)
        peer->hold();
    const ThreadSwitches game0 = threadSwitches(0);
    runEvents(seconds, settle);
    const double ours = total(wakeupsPerSecond(game0, threadSwitches(0), seconds));
    std::printf("at rest before the first match, %.0f s: Puckrush wakes %.1f/s (the loop %s)",
                seconds, ours, form.loop.resting() ? "resting" : "ticking");
    if (peer) {
        peer->resume();
        runEvents(1, settle);
        const ThreadSwitches peer0 = threadSwitches(peer->pid());
        runEvents(seconds, settle);
        const double theirs =
            total(wakeupsPerSecond(peer0, threadSwitches(peer->pid()), seconds));
        std::printf(", the peer %.1f/s", theirs);
    }
    std::printf("\n");
    std::fflush(stdout);
}

int compare(Form1& form, const Options& options) {
    bench::XLink x;
    if (!x.ok()) {
        std::printf("--compare needs an X server and libX11/libXtst\n");
        return 1;
    }
    // Our window to the right of the peer's.
    const qreal ratio = form.devicePixelRatioF();
    form.move(static_cast<int>(660 / ratio), static_cast<int>(20 / ratio));
    QEventLoop settle;
    runEvents(0.5, settle);
    const QPoint origin = form.Picture1->mapToGlobal(QPoint(0, 0)) * ratio;
    const int w = static_cast<int>(form.Picture1->width() * ratio);
    const int h = static_cast<int>(form.Picture1->height() * ratio);
    const bench::Area ours{origin.x() + w / 10, origin.y() + h * 55 / 100, w * 8 / 10, h * 4 / 10};
    std::printf("table %d x %d device pixels at pixel ratio %.2f, screen refresh %.0f Hz\n", w, h,
                ratio, form.screen()->refreshRate());

    Peer peer;
    const bool peerRuns = peer.start(options.peer, x);
    if (!peerRuns)
        std::printf("peer %s not started: our figures only\n", qPrintable(options.peer));

    restBeforeTheFirstMatch(form, peerRuns ? &peer : nullptr, settle);

    form.Free->setValue(1);
    form.List1->setText(QStringLiteral("9"));
    Keeper keeper(form);
#ifdef PUCKRUSH_BENCH_MOTION
    std::vector<TickTime> ticks;
    QObject::connect(&form.Timer1, &toolkit::TickDriver::tick, [&] {
        if (ticks.size() < 20000)
            ticks.push_back({bench::monotonicNs(), form.Timer1.lastDueNs()});
    });
#endif

    // Who plays a turn: 0 ours, 1 the peer, 2 ours with the pointer's motion
    // events instead of reads.
    std::vector<int> games{0};
#ifdef PUCKRUSH_BENCH_SAMPLER
    if (options.events)
        games.push_back(2);
#endif
    if (peerRuns)
        games.push_back(1);
    const qint64 xPid = xServerPid();
    if (xPid <= 0)
        std::printf("X server not found: no X figures\n");

    std::map<std::pair<int, int>, Tally> tallies; // (who, hz)
    for (int round = 0; round < options.rounds; ++round) {
        for (int hz : {60, 1000}) {
            for (std::size_t turn = 0; turn < games.size(); ++turn) {
                const int who = games[(turn + static_cast<std::size_t>(round)) % games.size()];
                Tally& tally = tallies[{who, hz}];
                const qint64 gamePid = who == 1 ? peer.pid() : 0;
                if (who != 1)
                    peer.hold();
                const ThreadSwitches game0 = threadSwitches(gamePid);
                const ThreadSwitches x0 = threadSwitches(xPid);
                const double xCpu0 = processCpuSecondsOf(xPid);
                double seconds = 0;
                if (who != 1) {
#ifdef PUCKRUSH_BENCH_SAMPLER
                    form.loop.pointer.setEnabled(who == 0);
#endif
                    keeper.begin();
                    TableWatch watch(form);
                    const double cpu0 = processCpuSeconds();
                    QElapsedTimer wall;
                    wall.start();
                    bench::PointerSweep sweep(ours, hz, options.roundSeconds);
                    watch.sweep = &sweep;
                    QEventLoop play;
                    runEvents(options.roundSeconds, play);
#ifdef PUCKRUSH_BENCH_SAMPLER
                    if (form.loop.pointer.sampling())
                        ++tally.roundsReading;
#endif
                    sweep.stop();
                    watch.sweep = nullptr;
                    seconds = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
                    const double cpu = processCpuSeconds() - cpu0 - sweep.threadCpuSeconds();
                    tally.cpuPercent.push_back(100 * cpu / seconds);
                    tally.repaintsPerSecond.push_back(static_cast<double>(watch.paints) / seconds);
                    tally.pixelsPerSecond.push_back(watch.pixels / seconds);
                    const Evenness even = paintedEvenness(watch.frames);
                    tally.paintedCv.push_back(even.cv);
                    tally.paintedLow.push_back(even.low);
                    tally.paintedHigh.push_back(even.high);
                    tally.latencyMs.insert(tally.latencyMs.end(), watch.latencyMs.begin(),
                                           watch.latencyMs.end());
                } else {
                    const double cpu0 = peer.cpuSeconds();
                    QElapsedTimer wall;
                    wall.start();
                    bench::PointerSweep sweep(peer.play, hz, options.roundSeconds);
                    QEventLoop play;
                    runEvents(options.roundSeconds, play);
                    sweep.stop();
                    seconds = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
                    tally.cpuPercent.push_back(100 * (peer.cpuSeconds() - cpu0) / seconds);
                }
                const auto threads = wakeupsPerSecond(game0, threadSwitches(gamePid), seconds);
                tally.wakeups.push_back(total(threads));
                for (const auto& [name, rate] : threads)
                    tally.threadWakeups[name].push_back(rate);
                tally.xCpuPercent.push_back(100 * (processCpuSecondsOf(xPid) - xCpu0) / seconds);
                tally.xWakeups.push_back(
                    total(wakeupsPerSecond(x0, threadSwitches(xPid), seconds)));
                if (who != 1) {
                    keeper.end();
                    peer.resume();
                }
                runEvents(0.5, settle);
            }
        }
    }
#ifdef PUCKRUSH_BENCH_SAMPLER
    form.loop.pointer.setEnabled(true);
#endif

    std::printf("side by side, %d rounds of %.0f s each, alternating:\n", options.rounds,
                options.roundSeconds);
    const std::map<int, const char*> names{{0, "Puckrush"}, {2, "events"}, {1, "peer"}};
    for (int hz : {60, 1000})
        for (int who : games)
            printTally(names.at(who), hz, tallies[{who, hz}]);
    if (peerRuns) {
        std::printf("round by round against the peer (median, range):\n");
        for (int hz : {60, 1000})
            for (int who : games) {
                if (who == 1)
                    continue;
                const Tally& t = tallies[{who, hz}];
                const Tally& p = tallies[{1, hz}];
                std::printf("  %-9s %4d Hz:", names.at(who), hz);
                printRatio("CPU", t.cpuPercent, p.cpuPercent);
                printRatio("with X", plus(t.cpuPercent, t.xCpuPercent),
                           plus(p.cpuPercent, p.xCpuPercent));
                printRatio("wake-ups", t.wakeups, p.wakeups);
                std::printf("\n");
            }
    }
#ifdef PUCKRUSH_BENCH_SAMPLER
    for (int hz : {60, 1000}) {
        if (!options.events)
            break;
        const std::vector<double>& l = tallies[{2, hz}].latencyMs;
        std::printf("pointer to screen with motion events, %4d Hz pointer: median %.1f ms, 99th "
                    "percentile %.1f ms (%zu moves shown)\n",
                    hz, median(l), percentile(l, 99), l.size());
    }
#endif
    for (int hz : {60, 1000}) {
        const std::vector<double>& l = tallies[{0, hz}].latencyMs;
        std::printf("pointer to screen, %4d Hz pointer: median %.1f ms, 99th percentile %.1f ms "
                    "(%zu moves shown)\n",
                    hz, median(l), percentile(l, 99), l.size());
    }
    for (int hz : {60, 1000}) {
        const Tally& t = tallies[{0, hz}];
        std::printf("evenness on the frames painted in play, %4d Hz pointer (the puck's step per "
                    "frame in straight runs): CV %.1f %%, 1st..99th percentile %.2f..%.2f of "
                    "the median (medians of rounds)\n",
                    hz, 100 * median(t.paintedCv), median(t.paintedLow), median(t.paintedHigh));
    }
#ifdef PUCKRUSH_BENCH_MOTION
    for (double hz : {60.0, 144.0})
        std::printf("evenness at a %.0f Hz frame clock (CV of the puck's step per frame): "
                    "%.1f %% without sliding, %.1f %% with\n",
                    hz, 100 * evenness(ticks, hz, false), 100 * evenness(ticks, hz, true));
#endif
    heapOverMatches(form, options.matches, false);
    heapOverMatches(form, options.matches, true);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

#ifdef PUCKRUSH_BENCH_UPLOAD
    toolkit::chooseFrameUpload();
#endif
    QApplication app(argc, argv);
#ifdef PUCKRUSH_BENCH_UPLOAD
    toolkit::frameUploadChosen();
#endif
    toolkit::registerBundledFonts();

#ifdef PUCKRUSH_BENCH_SIZE
    if (options.sizePercent != 100 && !size::apply(options.sizePercent))
        std::fprintf(stderr, "no size %d%%\n", options.sizePercent);
#endif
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

    if (options.compare) {
        const int status = compare(*form, options);
        form->Bye_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return status;
    }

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
