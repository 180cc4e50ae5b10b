// SPDX-License-Identifier: GPL-3.0-or-later
// How long the Records window takes to open with 10,000 recorded matches of
// the shown nickname: from the menu item to a window built, filled (totals,
// ladder, chart) and painted once in full. The store lives in a temporary
// data folder. Runs on whatever QT_QPA_PLATFORM says; offscreen without a display.
//
//   puckrush-bench-records [--matches N] [--runs N]
#include "mainwindow/form1.h"
#include "records/recordswindow.h"
#include "records/store.h"
#include "toolkit/fonts.h"
#include "toolkit/form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace puckrush;

// `count` matches of Ada against the whole cast, with a few of other players,
// written in one transaction through a connection of our own.
void fill(const QString& path, int count) {
    { records::Store made(path); } // the file with its schema
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(path);
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "INSERT INTO matches (started, ended, nickname, pick, opponent, skill, paddle_free, "
            "games, player, computer, result) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < count + count / 10; ++i) {
            const auto& opponent =
                characters::cast[static_cast<std::size_t>(i) % characters::castSize];
            const int games = 1 + 2 * (i % 5);
            const bool won = (i * 7919) % 3 != 0;
            const bool stopped = i % 17 == 0;
            q.addBindValue(QStringLiteral("2026-01-01T00:00:00Z"));
            q.addBindValue(QStringLiteral("2026-01-01T00:03:00Z"));
            q.addBindValue(i < count ? QStringLiteral("Ada")
                                     : QStringLiteral("Other %1").arg(i % 7));
            q.addBindValue(QStringLiteral("Pobbin"));
            q.addBindValue(QString::fromUtf8(opponent.caption.data(),
                                             static_cast<qsizetype>(opponent.caption.size())));
            q.addBindValue(opponent.skill);
            q.addBindValue(i % 23 == 0 ? 1 : 0);
            q.addBindValue(games);
            q.addBindValue(stopped ? games / 2 : won ? games : i % games);
            q.addBindValue(stopped ? 0 : won ? i % games : games);
            q.addBindValue(stopped ? QStringLiteral("stopped")
                           : won   ? QStringLiteral("won")
                                   : QStringLiteral("lost"));
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

// CPU time of this thread: what opening costs, whatever else the machine runs.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

} // namespace

int main(int argc, char* argv[]) {
    int matches = 10'000;
    int runs = 15;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--matches") == 0)
            matches = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    toolkit::registerBundledFonts();

    const QString path = records::Store::defaultPath();
    QElapsedTimer clock;
    clock.start();
    fill(path, matches);
    std::printf("filled %d matches of one nickname (+%d of others) in %.0f ms\n", matches,
                matches / 10, static_cast<double>(clock.elapsed()));

    auto* main = new Form1(toolkit::TickDriver::Wake::Manual);
    main->load();
    main->show();
    toolkit::activate(*main);
    main->showNickname(QStringLiteral("Ada"));
    main->recorder.open(path);

    std::vector<double> opened, painted, cpu;
    for (int run = 0; run < runs; ++run) {
        const double cpuBefore = threadCpuMs();
        clock.restart();
        main->Records_Click();
        RecordsWindow* window = main->recordsWindow.get();
        const double built = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        window->grab(); // one full paint: ladder, portraits and chart
        QCoreApplication::processEvents();
        const double shown = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (window->shownMatches().size() != static_cast<std::size_t>(matches))
            std::printf("(the window shows %zu matches)\n", window->shownMatches().size());
        opened.push_back(built);
        painted.push_back(shown);
        cpu.push_back(threadCpuMs() - cpuBefore);
        window->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("Records window with %d matches, %d runs (the first is cold):\n", matches, runs);
    const auto line = [](const char* what, double built, double shown, double spent) {
        std::printf("  %-10s built and filled %6.1f ms, painted %6.1f ms (CPU %6.1f ms)\n", what,
                    built, shown, spent);
    };
    line("first run:", opened.front(), painted.front(), cpu.front());
    line("median:", percentile(opened, 0.5), percentile(painted, 0.5), percentile(cpu, 0.5));
    line("slowest:", percentile(opened, 1), percentile(painted, 1), percentile(cpu, 1));
    delete main;
    return 0;
}
