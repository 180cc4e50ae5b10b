// SPDX-License-Identifier: GPL-3.0-or-later
// The X11 window surface on a real X server (on_x.sh starts one): what it puts
// is read back from the window.
#include "toolkit/platform/fastpaths.h"
#include "toolkit/platform/motionevents.h"
#include "toolkit/platform/windowsurface.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <memory>

using puckrush::toolkit::WindowSurface;

namespace {

constexpr QRgb colourOf(int i) {
    return qRgb((i * 53) % 256, (i * 101) % 256, (i * 197) % 256);
}

QImage filled(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A connection of the test's own, to read windows back and to destroy them
// behind Qt's back.
class Server {
  public:
    Server() : c_(xcb_connect(nullptr, nullptr)) {}
    ~Server() { xcb_disconnect(c_); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // The window's pixels in `rect`, 0x00RRGGBB each; empty when unreadable.
    QImage read(WId window, QRect rect) const {
        auto* reply = xcb_get_image_reply(
            c_,
            xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(window),
                          static_cast<std::int16_t>(rect.x()), static_cast<std::int16_t>(rect.y()),
                          static_cast<std::uint16_t>(rect.width()),
                          static_cast<std::uint16_t>(rect.height()), ~0u),
            nullptr);
        if (!reply)
            return {};
        const QImage image(xcb_get_image_data(reply), rect.width(), rect.height(),
                           rect.width() * 4, QImage::Format_RGB32);
        QImage copy = image.copy();
        std::free(reply);
        return copy;
    }
    // A top-level window of the test's own, shown.
    WId create(QSize size) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        const xcb_window_t id = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, id, screen->root, 0, 0,
                          static_cast<std::uint16_t>(size.width()),
                          static_cast<std::uint16_t>(size.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(c_, id);
        xcb_flush(c_);
        return id;
    }
    // Destroys the window and waits until the server has.
    void destroy(WId window) {
        xcb_destroy_window(c_, static_cast<xcb_window_t>(window));
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }

  private:
    xcb_connection_t* c_;
};

// Whether the window shows `colour` all over `rect`.
bool shows(const Server& server, WId window, QRect rect, QRgb colour) {
    const QImage pixels = server.read(window, rect);
    if (pixels.isNull())
        return false;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if ((pixels.pixel(x, y) & 0xffffff) != (colour & 0xffffff))
                return false;
    return true;
}

std::unique_ptr<QWindow> shownWindow(QSize size) {
    auto window = std::make_unique<QWindow>();
    window->setSurfaceType(QSurface::RasterSurface);
    window->resize(size);
    window->show();
    return window;
}

} // namespace

class XSurfaceTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("xcb")))
            QSKIP("needs an X server");
    }

    // Small images, many in a row and one the size of the window land where
    // they were put, and an image past the window's edge is cut there.
    void imagesLandOnTheWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("count");
        QTest::newRow("a few small") << QSize(10, 7) << 5;
        QTest::newRow("many") << QSize(97, 101) << 60;
        QTest::newRow("the whole window") << QSize(400, 300) << 3;
    }
    void imagesLandOnTheWindow() {
        QFETCH(QSize, size);
        QFETCH(int, count);
        const auto window = shownWindow(QSize(400, 300));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto surface = puckrush::toolkit::platformWindowSurface();
        QVERIFY(surface);
        const Server server;
        const QRect area(QPoint(), window->size());
        for (int i = 0; i < count; ++i) {
            // Each at a place of its own, wrapping inside the window.
            const QPoint at((i * 37) % (area.width() - size.width() + 1),
                            (i * 23) % (area.height() - size.height() + 1));
            QVERIFY(surface->put(*window, filled(size, colourOf(i)), at));
            surface->flush();
            QTRY_VERIFY(shows(server, window->winId(), QRect(at, size), colourOf(i)));
        }
        // Hanging over the bottom-right corner: the part inside shows.
        QVERIFY(surface->put(*window, filled(QSize(50, 40), colourOf(count)), QPoint(380, 290)));
        surface->flush();
        QTRY_VERIFY(shows(server, window->winId(), QRect(380, 290, 20, 10), colourOf(count)));
    }

    // PUCKRUSH_NO_X11=1 leaves the game to Qt even on X: no switch for the
    // motion events (the sampler uses the events) and no surface (the table
    // repaints). Without it, both are there.
    void theSwitchLeavesQtsWays() {
        namespace tk = puckrush::toolkit;
        const QByteArray before = qgetenv("PUCKRUSH_NO_X11");
        const auto restore = qScopeGuard([&] {
            if (before.isNull())
                qunsetenv("PUCKRUSH_NO_X11");
            else
                qputenv("PUCKRUSH_NO_X11", before);
        });
        qputenv("PUCKRUSH_NO_X11", "1");
        QVERIFY(!tk::x11FastPaths());
        QVERIFY(!tk::platformMotionEvents());
        QVERIFY(!tk::platformWindowSurface());
        qputenv("PUCKRUSH_NO_X11", "0");
        QVERIFY(tk::x11FastPaths());
        QVERIFY(tk::platformMotionEvents());
        QVERIFY(tk::platformWindowSurface());
    }

    // A window made anew (a new size of the game, a re-map) gets a window id
    // of its own: the surface follows it, and a window destroyed behind its
    // back leaves it working for the next.
    void aWindowMadeAnewIsFollowed() {
        Server server;
        const std::unique_ptr<QWindow> first(QWindow::fromWinId(server.create(QSize(200, 200))));
        const auto surface = puckrush::toolkit::platformWindowSurface();
        // Put again until the window manager has let it show.
        const auto putShows = [&] {
            if (!surface->put(*first, filled(QSize(8, 8), colourOf(1)), QPoint()))
                return false;
            surface->flush();
            return shows(server, first->winId(), QRect(0, 0, 8, 8), colourOf(1));
        };
        QTRY_VERIFY(putShows());

        server.destroy(first->winId());
        for (int i = 0; i < 10; ++i) // the server answers each with an error
            QVERIFY(surface->put(*first, filled(QSize(50, 50), colourOf(2)), QPoint()));
        surface->flush();

        const auto next = shownWindow(QSize(200, 200));
        QVERIFY(QTest::qWaitForWindowExposed(next.get()));
        for (int i = 0; i < 5; ++i) {
            QVERIFY(surface->put(*next, filled(QSize(200, 200), colourOf(3 + i)), QPoint()));
            surface->flush();
            QTRY_VERIFY(shows(server, next->winId(), QRect(0, 0, 200, 200), colourOf(3 + i)));
        }
    }
};

QTEST_MAIN(XSurfaceTest)
#include "xsurface_test.moc"
