// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/platform/destroyedwindows.h"

#include <QCoreApplication>

#if PUCKRUSH_X11
#include <xcb/xcb.h>
#endif

namespace puckrush::app {

DestroyedWindows::DestroyedWindows(std::function<void(quintptr)> destroyed, QObject* parent)
    : QObject(parent), destroyed_(std::move(destroyed)) {
    // QCoreApplication::instance() is dereferenced, so the application object must exist before
    // construction.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DestroyedWindows::~DestroyedWindows() {
    // The application may already be gone at destruction; the filter is removed only if it still
    // exists.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool DestroyedWindows::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#if PUCKRUSH_X11
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit of response_type marks events delivered through SendEvent. Masking it lets
    // those destroy notices count as well.
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* notice = static_cast<const xcb_destroy_notify_event_t*>(message);
    const quintptr window = notice->window;
    // Queued, so the callback runs after this filter returns and Qt has handled the notice. The
    // call is bound to this object, so Qt does not run it if the object is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, window] { destroyed_(window); }, Qt::QueuedConnection);
#else
    // Built without xcb: the notices are not read.
    Q_UNUSED(eventType)
    Q_UNUSED(message)
#endif
    return false; // Qt sees it too
}

} // namespace puckrush::app
