// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Another program may destroy one of the game's windows outright, without the
// window manager (`xdotool windowclose` does). Qt takes no notice: the window
// would be gone from the screen while the game went on unseen. This filter
// reads the X server's notice that a window was destroyed and hands its id to
// `destroyed`, on the event loop, after the notice has been handled.
#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>

namespace puckrush::app {

class DestroyedWindows final : public QObject, public QAbstractNativeEventFilter {
  public:
    explicit DestroyedWindows(std::function<void(quintptr window)> destroyed,
                              QObject* parent = nullptr);
    ~DestroyedWindows() override;

    DestroyedWindows(const DestroyedWindows&) = delete;
    DestroyedWindows& operator=(const DestroyedWindows&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    std::function<void(quintptr)> destroyed_;
};

} // namespace puckrush::app
