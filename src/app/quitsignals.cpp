// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/quitsignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iterator>

namespace puckrush::app {
namespace {

constexpr std::array quitSignals{SIGTERM, SIGINT, SIGHUP};

// The pipe from the handler to the interface thread; -1 while no QuitSignals
// lives.
int readEnd = -1;
volatile std::sig_atomic_t writeEnd = -1;
// Set by the first signal taken.
volatile std::sig_atomic_t shuttingDown = 0;

struct sigaction before[quitSignals.size()];
bool handled[quitSignals.size()] = {};

extern "C" void onQuitSignal(int number) {
    if (shuttingDown) {
        // The second: the process ends now, as the signal would end it.
        std::signal(number, SIG_DFL);
        std::raise(number); // delivered as the handler returns
        return;
    }
    shuttingDown = 1;
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(std::function<void()> quit, QObject* parent)
    : QObject(parent), quit_(std::move(quit)) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("Puckrush: signals end the game at once; no pipe for them");
        return;
    }
    readEnd = ends[0];
    writeEnd = ends[1];
    shuttingDown = 0;
    notifier_ = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::taken);

    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    for (const int number : quitSignals)
        sigaddset(&action.sa_mask, number); // one handler runs at a time
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < quitSignals.size(); ++i) {
        if (::sigaction(quitSignals[i], nullptr, &before[i]) != 0 ||
            before[i].sa_handler == SIG_IGN)
            continue;
        handled[i] = ::sigaction(quitSignals[i], &action, nullptr) == 0;
    }
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < quitSignals.size(); ++i)
        if (handled[i])
            ::sigaction(quitSignals[i], &before[i], nullptr);
    std::fill(std::begin(handled), std::end(handled), false);
    if (readEnd < 0)
        return;
    const int ends[] = {readEnd, int(writeEnd)};
    readEnd = -1;
    writeEnd = -1;
    ::close(ends[0]);
    ::close(ends[1]);
}

void QuitSignals::taken() {
    unsigned char byte = 0;
    while (::read(readEnd, &byte, 1) > 0) {
    }
    notifier_->setEnabled(false); // the first signal is the only one taken here
    if (quit_)
        quit_();
}

} // namespace puckrush::app
