// SPDX-License-Identifier: GPL-3.0-or-later
// X11's switch for a window's pointer motion events. Qt selects the window's
// pointer events through XInput 2 (and keeps a core event mask besides); both
// selections belong to Qt's own connection, so the switch works on that
// connection. It reads the selection as the server holds it, writes it back
// without the motion bits, and later writes what it read, so every other bit
// (buttons, crossing, touch, gestures, keys) stays exactly as Qt made it.
#include "toolkit/platform/fastpaths.h"
#include "toolkit/platform/motionevents.h"
#include "toolkit/platform/x11.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace puckrush::toolkit {

namespace {

constexpr std::uint32_t coreMotion =
    XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_BUTTON_MOTION | XCB_EVENT_MASK_BUTTON_1_MOTION |
    XCB_EVENT_MASK_BUTTON_2_MOTION | XCB_EVENT_MASK_BUTTON_3_MOTION |
    XCB_EVENT_MASK_BUTTON_4_MOTION | XCB_EVENT_MASK_BUTTON_5_MOTION;

// One device's XInput 2 mask.
struct DeviceMask {
    xcb_input_device_id_t device = 0;
    std::vector<std::uint32_t> bits;
};

// What a client selects on a window.
struct Selection {
    std::vector<DeviceMask> xi;
    std::uint32_t core = 0;
};

using x11::Reply;
using x11::rootOf;

std::optional<Selection> readSelection(xcb_connection_t* c, xcb_window_t window) {
    const auto xiCookie = xcb_input_xi_get_selected_events(c, window);
    const auto coreCookie = xcb_get_window_attributes(c, window);
    Reply<xcb_input_xi_get_selected_events_reply_t> xi(
        xcb_input_xi_get_selected_events_reply(c, xiCookie, nullptr), &std::free);
    Reply<xcb_get_window_attributes_reply_t> core(
        xcb_get_window_attributes_reply(c, coreCookie, nullptr), &std::free);
    if (!xi || !core)
        return std::nullopt;
    Selection s;
    s.core = core->your_event_mask;
    for (auto it = xcb_input_xi_get_selected_events_masks_iterator(xi.get()); it.rem;
         xcb_input_event_mask_next(&it)) {
        const std::uint32_t* bits = xcb_input_event_mask_mask(it.data);
        s.xi.push_back(
            {it.data->deviceid, {bits, bits + xcb_input_event_mask_mask_length(it.data)}});
    }
    return s;
}

Selection withoutMotion(Selection s) {
    s.core &= ~coreMotion;
    for (DeviceMask& m : s.xi)
        if (!m.bits.empty())
            m.bits[0] &= ~std::uint32_t{XCB_INPUT_XI_EVENT_MASK_MOTION};
    return s;
}

// Checked, so a window that is gone costs nothing but the answer.
void writeSelection(xcb_connection_t* c, xcb_window_t window, const Selection& s) {
    std::vector<std::uint32_t> packed; // each mask's header, then its words
    for (const DeviceMask& m : s.xi) {
        xcb_input_event_mask_t head{m.device, static_cast<std::uint16_t>(m.bits.size())};
        std::uint32_t word = 0;
        static_assert(sizeof head == sizeof word);
        std::memcpy(&word, &head, sizeof word);
        packed.push_back(word);
        packed.insert(packed.end(), m.bits.begin(), m.bits.end());
    }
    const auto xi = xcb_input_xi_select_events_checked(
        c, window, static_cast<std::uint16_t>(s.xi.size()),
        reinterpret_cast<const xcb_input_event_mask_t*>(packed.data()));
    const auto core = xcb_change_window_attributes_checked(c, window, XCB_CW_EVENT_MASK, &s.core);
    std::free(xcb_request_check(c, xi));
    std::free(xcb_request_check(c, core));
}

// With PUCKRUSH_MOTION_READOUT set (tests), the selection the server now
// holds for the game is published on the window as the property
// _PUCKRUSH_MOTION: "core=<hex> xi=<device>:<hex>[,...] stops=<n> restores=<n>",
// the XInput 2 masks with their highest word first.
void publish(xcb_connection_t* c, xcb_window_t window, int stops, int restores) {
    static const bool wanted = std::getenv("PUCKRUSH_MOTION_READOUT") != nullptr;
    if (!wanted)
        return;
    const std::optional<Selection> s = readSelection(c, window);
    if (!s)
        return;
    QByteArray text = "core=" + QByteArray::number(s->core, 16) + " xi=";
    for (std::size_t i = 0; i < s->xi.size(); ++i) {
        if (i > 0)
            text += ',';
        text += QByteArray::number(s->xi[i].device) + ':';
        for (auto word = s->xi[i].bits.rbegin(); word != s->xi[i].bits.rend(); ++word)
            text += QByteArray::number(*word, 16).rightJustified(8, '0');
    }
    text += " stops=" + QByteArray::number(stops) + " restores=" + QByteArray::number(restores);
    static constexpr char name[] = "_PUCKRUSH_MOTION";
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr),
        &std::free);
    if (!atom)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom->atom, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(text.size()), text.constData());
    xcb_flush(c);
}

class X11MotionEvents final : public MotionEvents {
  public:
    explicit X11MotionEvents(xcb_connection_t* c) : c_(c), root_(rootOf(c)) {}
    ~X11MotionEvents() override {
        if (reader_)
            xcb_disconnect(reader_);
    }

    bool stop(QWindow& window) override {
        restore();
        const auto id = static_cast<xcb_window_t>(window.winId());
        std::optional<Selection> found = readSelection(c_, id);
        if (!found)
            return false;
        writeSelection(c_, id, withoutMotion(*found));
        window_ = &window;
        id_ = id;
        saved_ = std::move(found);
        publish(c_, id, ++stops_, restores_);
        return true;
    }

    void restore() override {
        if (!saved_)
            return;
        // A window made anew has the selection Qt gave it: nothing to undo.
        if (window_ && static_cast<xcb_window_t>(window_->winId()) == id_) {
            writeSelection(c_, id_, *saved_);
            publish(c_, id_, stops_, ++restores_);
        }
        saved_.reset();
    }

    // Read on a connection of our own: an answer on Qt's connection would
    // also wake Qt's event reader thread.
    std::optional<QPointF> pointer() override {
        if (!saved_ || !window_ || !readerReady())
            return std::nullopt;
        Reply<xcb_query_pointer_reply_t> at(
            xcb_query_pointer_reply(reader_, xcb_query_pointer(reader_, id_), nullptr), &std::free);
        if (!at || at->root != root_) {
            // Another server after all (the game given a display of its
            // own): Qt's connection reads from now on.
            readerFailed_ = true;
            xcb_disconnect(reader_);
            reader_ = nullptr;
            return std::nullopt;
        }
        if (!at->same_screen)
            return std::nullopt;
        return QPointF(at->win_x, at->win_y) / window_->devicePixelRatio();
    }

  private:
    // The reading connection, to the same server as Qt's.
    bool readerReady() {
        if (!reader_ && !readerFailed_) {
            reader_ = x11::connectBeside(c_);
            readerFailed_ = reader_ == nullptr;
        }
        return reader_ != nullptr;
    }

    xcb_connection_t* c_;
    xcb_window_t root_; // Qt's screen's, which every answer must name
    xcb_connection_t* reader_ = nullptr;
    bool readerFailed_ = false;
    QPointer<QWindow> window_;
    xcb_window_t id_ = 0;
    std::optional<Selection> saved_;
    int stops_ = 0;
    int restores_ = 0;
};

} // namespace

std::unique_ptr<MotionEvents> platformMotionEvents() {
    if (!x11FastPaths())
        return nullptr;
    xcb_connection_t* c = x11::qtConnection();
    if (!c)
        return nullptr;
    return std::make_unique<X11MotionEvents>(c);
}

} // namespace puckrush::toolkit
