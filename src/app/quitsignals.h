// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGTERM, SIGINT and SIGHUP (`kill`, Ctrl+C in the terminal, the end of a
// session) end the game as Exit does. The handler only writes the signal's
// number to a pipe; a QSocketNotifier reads it on the interface thread and
// runs `quit` there, so the match in play is recorded as stopped, the settings
// are saved and the records closed as after F9. A second of these signals,
// once the first has been taken, ends the process at once, by that signal. A
// signal that was ignored when the game started (nohup) stays ignored.
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace puckrush::app {

class QuitSignals final : public QObject {
  public:
    // Only one at a time: the signals have one handling per process.
    explicit QuitSignals(std::function<void()> quit, QObject* parent = nullptr);
    // The signals' former handling comes back.
    ~QuitSignals() override;

    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

  private:
    void taken();

    std::function<void()> quit_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace puckrush::app
