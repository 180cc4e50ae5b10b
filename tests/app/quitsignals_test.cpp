// SPDX-License-Identifier: GPL-3.0-or-later
// The quit signals: each of SIGTERM, SIGINT and SIGHUP runs the quit on the
// event loop, never inside the handler; a second ends the process at once; a
// signal ignored beforehand stays ignored; the former handling comes back.
#include "app/quitsignals.h"

#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

using puckrush::app::QuitSignals;

namespace {

void (*disposition(int number))(int) {
    struct sigaction now {};
    sigaction(number, nullptr, &now);
    return now.sa_handler;
}

void addSignalRows() {
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

} // namespace

class QuitSignalsTest : public QObject {
    Q_OBJECT
  private slots:
    void eachSignalQuitsOnceFromTheEventLoop_data() { addSignalRows(); }
    void eachSignalQuitsOnceFromTheEventLoop() {
        QFETCH(int, number);
        const auto before = disposition(number);
        int quits = 0;
        {
            const QuitSignals watch([&quits] { ++quits; });
            QVERIFY(disposition(number) != before);
            std::raise(number);
            QCOMPARE(quits, 0); // not inside the handler
            QTRY_COMPARE_WITH_TIMEOUT(quits, 1, 30'000);
            QCoreApplication::processEvents();
            QCOMPARE(quits, 1);
        }
        QVERIFY(disposition(number) == before);
    }

    void aSecondSignalEndsTheProcessAtOnce_data() { addSignalRows(); }
    void aSecondSignalEndsTheProcessAtOnce() {
        QFETCH(int, number);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const QuitSignals watch([] {});
            std::raise(number);
            std::raise(number);
            std::_Exit(0); // not reached
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status), "the child outlived a second signal");
        QCOMPARE(WTERMSIG(status), number);
    }

    void aSignalIgnoredBeforeStaysIgnored() {
        std::signal(SIGHUP, SIG_IGN);
        int quits = 0;
        {
            const QuitSignals watch([&quits] { ++quits; });
            QVERIFY(disposition(SIGHUP) == SIG_IGN);
            std::raise(SIGHUP);
            QCoreApplication::processEvents();
            QCOMPARE(quits, 0);
        }
        QVERIFY(disposition(SIGHUP) == SIG_IGN);
        std::signal(SIGHUP, SIG_DFL);
    }
};

QTEST_GUILESS_MAIN(QuitSignalsTest)
#include "quitsignals_test.moc"
