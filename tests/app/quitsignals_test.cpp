// SPDX-License-Identifier: GPL-3.0-or-later
// The quit signals: each of SIGTERM, SIGINT and SIGHUP runs the quit on the
// event loop, never inside the handler; a second ends the process at once; a
// signal ignored beforehand stays ignored; the former handling comes back.
#include "app/quitsignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace puckrush::app {
namespace {

// Runs the event loop until `done` holds, for at most half a minute.
template <typename Done> bool runUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 30'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return done();
}

void (*disposition(int number))(int) {
    struct sigaction now {};
    sigaction(number, nullptr, &now);
    return now.sa_handler;
}

TEST(QuitSignals, EachSignalQuitsOnceFromTheEventLoop) {
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        int quits = 0;
        {
            const QuitSignals watch([&quits] { ++quits; });
            std::raise(number);
            EXPECT_EQ(quits, 0) << "quit ran inside the handler of signal " << number;
            EXPECT_TRUE(runUntil([&quits] { return quits > 0; })) << number;
            QCoreApplication::processEvents();
            EXPECT_EQ(quits, 1) << number;
        }
        EXPECT_EQ(disposition(number), SIG_DFL) << number;
    }
}

TEST(QuitSignals, ASecondSignalEndsTheProcessAtOnce) {
    for (const int number : {SIGTERM, SIGINT, SIGHUP})
        EXPECT_EXIT(
            {
                const QuitSignals watch([] {});
                std::raise(number);
                std::raise(number);
                std::_Exit(0); // not reached
            },
            ::testing::KilledBySignal(number), "")
            << number;
}

TEST(QuitSignals, ASignalIgnoredBeforeStaysIgnored) {
    std::signal(SIGHUP, SIG_IGN);
    int quits = 0;
    {
        const QuitSignals watch([&quits] { ++quits; });
        EXPECT_EQ(disposition(SIGHUP), SIG_IGN);
        std::raise(SIGHUP);
        QCoreApplication::processEvents();
        EXPECT_EQ(quits, 0);
    }
    EXPECT_EQ(disposition(SIGHUP), SIG_IGN);
    std::signal(SIGHUP, SIG_DFL);
}

} // namespace
} // namespace puckrush::app

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
