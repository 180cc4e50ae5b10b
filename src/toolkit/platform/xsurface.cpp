// SPDX-License-Identifier: GPL-3.0-or-later
// X11's window surface: images put with PutImage straight into the window, on
// a connection of the toolkit's own, so the server's answers to it (errors for
// a window gone) wake nobody. The image's pixels go as they are in memory, so
// the window must take 32-bit pixels 0x00RRGGBB in the machine's byte order
// (a TrueColor visual of depth 24 or 32, as Qt's windows have); elsewhere the
// surface declines and the widget repaints through Qt.
#include "toolkit/platform/fastpaths.h"
#include "toolkit/platform/windowsurface.h"
#include "toolkit/platform/x11.h"

#include <QSysInfo>
#include <QWindow>

#include <algorithm>
#include <cstdint>

namespace puckrush::toolkit {

namespace {

const xcb_visualtype_t* visualOf(const xcb_setup_t* setup, xcb_visualid_t id, std::uint8_t depth) {
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen))
        for (auto d = xcb_screen_allowed_depths_iterator(screen.data); d.rem; xcb_depth_next(&d)) {
            if (d.data->depth != depth)
                continue;
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == id)
                    return v.data;
        }
    return nullptr;
}

bool pixelsOf32Bits(const xcb_setup_t* setup, std::uint8_t depth) {
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth)
            return f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    return false;
}

// Whether the server takes our RGB32 pixels as they are for this window.
bool takesRgb32(xcb_connection_t* c, xcb_window_t window, std::uint8_t& depth) {
    const auto attributes =
        x11::own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    const auto geometry = x11::own(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!attributes || !geometry)
        return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_visualtype_t* visual = visualOf(setup, attributes->visual, geometry->depth);
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    depth = geometry->depth;
    return visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
           visual->red_mask == 0xff0000 && visual->green_mask == 0xff00 &&
           visual->blue_mask == 0xff && (depth == 24 || depth == 32) &&
           pixelsOf32Bits(setup, depth) &&
           (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) == littleEndian;
}

class X11WindowSurface final : public WindowSurface {
  public:
    explicit X11WindowSurface(xcb_connection_t* qt) : qt_(qt) {}
    ~X11WindowSurface() override {
        if (c_)
            xcb_disconnect(c_);
    }
    X11WindowSurface(const X11WindowSurface&) = delete;
    X11WindowSurface& operator=(const X11WindowSurface&) = delete;

    bool put(QWindow& window, const QImage& image, QPoint at) override {
        if (image.depth() != 32 || !aimAt(window))
            return false;
        const auto stride = static_cast<std::uint32_t>(image.bytesPerLine());
        const int rows = static_cast<int>(std::max<std::uint32_t>(1, maxBytes_ / stride));
        for (int y = 0; y < image.height(); y += rows) {
            const int h = std::min(rows, image.height() - y);
            xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_,
                          static_cast<std::uint16_t>(image.width()), static_cast<std::uint16_t>(h),
                          static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y() + y),
                          0, depth_, stride * static_cast<std::uint32_t>(h),
                          image.constScanLine(y));
        }
        return true;
    }

    void flush() override {
        if (c_)
            xcb_flush(c_);
    }

  private:
    // Ready to draw into `window` (made anew, it is looked at anew).
    bool aimAt(QWindow& window) {
        const auto id = static_cast<xcb_window_t>(window.winId());
        if (id == window_)
            return usable_;
        if (!c_ && !failed_) {
            c_ = x11::connectBeside(qt_);
            failed_ = c_ == nullptr;
            if (c_) // in 4-byte units, BIG-REQUESTS counted; a PutImage's head is 6
                maxBytes_ = (xcb_get_maximum_request_length(c_) - 6) * 4;
        }
        if (!c_)
            return false;
        if (gc_)
            xcb_free_gc(c_, gc_);
        gc_ = 0;
        window_ = id;
        // Errors about a window gone meanwhile are of no use: thrown away.
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_))
            std::free(e);
        usable_ = takesRgb32(c_, id, depth_);
        if (usable_) {
            gc_ = xcb_generate_id(c_);
            const std::uint32_t noExposures = 0;
            xcb_create_gc(c_, gc_, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        }
        return usable_;
    }

    xcb_connection_t* qt_;
    xcb_connection_t* c_ = nullptr;
    bool failed_ = false;
    xcb_window_t window_ = 0;
    xcb_gcontext_t gc_ = 0;
    std::uint8_t depth_ = 0;
    bool usable_ = false;
    std::uint32_t maxBytes_ = 0;
};

} // namespace

std::unique_ptr<WindowSurface> platformWindowSurface() {
    if (!x11FastPaths())
        return nullptr;
    xcb_connection_t* qt = x11::qtConnection();
    if (!qt)
        return nullptr;
    return std::make_unique<X11WindowSurface>(qt);
}

} // namespace puckrush::toolkit
