// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window of the game. Its controls are members, parented to client(), whose
// top-left corner is the origin of the window's twips. The behaviour is a set of
// virtual handlers:
//
//  - onLoad() runs once, when the window is loaded (FormSlot::load/show);
//  - onActivate() runs each time the window becomes the active one among the
//    game's windows, onDeactivate() each time another window of the game does.
//    Switching to another application and back counts for neither, and a
//    window being unloaded gets no onDeactivate();
//  - onUnload() runs once, from unload() or from closing by the title bar; the
//    window is then hidden and deleted.
//
// Width and height are outer sizes in twips, stored as set. The client area is
// the outer size less a fixed frame allowance (title bar and borders) and, when
// the window has a menu bar, the menu bar's fixed height:
//   client width  = outer width  - frameAllowanceX
//   client height = outer height - frameAllowanceY - menuBarHeight (if a menu)
// With these, the main window at 8295 outer shows its client area down to 7680
// and at 9885 down to 9270.
//
// A focus keeper (setKeepsFocus) takes the activation back whenever another of
// the game's windows becomes active while it is open. The reclaim waits for a
// drop-down list or menu of that window to close, and is tried again until the
// keeper really is the active window; it is dropped when the player goes to
// another application, and after a few requests the window system has not
// granted (a Wayland compositor grants none). Keepers stack: only the most
// recently opened keeper reclaims, so two never pass the focus back and forth.
// Where the window system places the windows (Wayland), a keeper is modal to
// its anchor, which the compositor keeps below it, and no window is moved.
#include "toolkit/units/twips.h"
#include "toolkit/windows/retrytimer.h"

#include <QMainWindow>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QSizeF>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QMenuBar;

namespace puckrush::toolkit {

inline constexpr double frameAllowanceX = 90;  // twips: left and right borders, 3 px each
inline constexpr double frameAllowanceY = 300; // twips: title bar 17 px and borders 3 px
inline constexpr double menuBarHeight = 315;   // twips: 21 px

struct WindowStyle {
    bool controlBox = true; // the title bar's close button and system menu
    bool minimizeButton = false;
    bool maximizeButton = false;
    bool showInTaskbar = true;
};

class Form : public QMainWindow {
    Q_OBJECT
  public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    QWidget* client() const { return client_; }

    // Runs onLoad() the first time; later calls do nothing.
    void load();
    bool isLoadedForm() const { return loaded_ && !unloading_; }
    // Runs onUnload(), then hides the window and deletes it later.
    void unload();
    bool isUnloading() const { return unloading_; }

    void setOuterSizeTwips(double width, double height);
    double outerWidthTwips() const { return outerWidth_; }
    double outerHeightTwips() const { return outerHeight_; }
    void setOuterHeightTwips(double height) { setOuterSizeTwips(outerWidth_, height); }
    // The window's menu bar, made on first use with its fixed height. Use this
    // rather than QMainWindow::menuBar() so the client area keeps its size.
    // F10 opens its first menu.
    QMenuBar* menus();
    // Sizes the window by its client area instead.
    void setClientSizeTwips(double width, double height);
    // The designed screen place of the outer top-left corner; the window goes
    // there now. A window with an anchor opens relative to it (see setAnchor).
    void setOuterPositionTwips(double left, double top);
    // The designed place in pixels at the size now.
    QPoint designPlace() const;

    // How a secondary window takes its place from the main window, its anchor.
    enum class Placement {
        Offset, // at its designed offset from the anchor's designed place
        Beside, // beside the anchor, covering least of the anchor's keepClear()
    };
    // The window opens against `anchor` (kept above it by the window manager,
    // out of the taskbar) and stays on the available area of its screen. A
    // window beside its anchor opens there each time and follows the anchor
    // when it moves, unless the player has moved it to a place of its own:
    // that place is kept while it lies on the anchor's screen and clear of
    // the anchor's keepClear().
    void setAnchor(Form* anchor, Placement placement = Placement::Offset);
    // The least client size a window beside its anchor is cut to, to stand
    // there; where neither side has that room it covers least of keepClear().
    void setLeastClientSizeTwips(double width, double height) { leastClient_ = {width, height}; }
    // The player moved the window to a place of its own, which it keeps.
    bool placedByPlayer() const { return placedByPlayer_; }
    // The part of this window that windows opening beside it cover least.
    void setKeepClear(QWidget* area) { keepClear_ = area; }
    // The window opens at this outer rectangle (its size counts only for a
    // window of shrinkable content); the rules above keep it on screen. A
    // window beside its anchor takes it as the player's place (see setAnchor).
    void openAt(QRect outer) { openAt_ = outer; }
    // The content may shrink below its designed size: the window is never
    // larger than its screen allows and the client area scrolls inside it.
    void setShrinkable();

    void setBackColor(std::uint32_t bgr);
    void setWindowStyle(WindowStyle style);

    // The window's own scale for the Left and Top of its controls.
    void setScale(Scale scale) { scale_ = scale; }
    Scale scale() const { return scale_; }

    void setKeepsFocus(bool keeps);
    // The timers the reclaim and the search for the frame run on; Qt's own
    // unless set. `timers` outlives the window.
    void setRetryTimers(RetryTimers& timers);

    // Enter presses this button while it is shown and enabled.
    void setDefaultButton(QAbstractButton* button);
    // Escape presses this button while it is shown and enabled (Cancel).
    void setEscapeButton(QAbstractButton* button);
    // Escape closes the window as its title bar's close button does.
    void setEscapeCloses();

    // Lays the window out again at the zoom now, from the one it was at (see
    // setZoom): controls, fonts, pictures, lines and pointers. The window keeps
    // its place, moved only as far as needed to stay on the screen.
    void followZoom(double from);

    // The game's window that is active now, or nullptr.
    static Form* activeForm();
    // The open focus keeper that holds the activation, or nullptr.
    static Form* openKeeper();

    // Showing places the window first (see setAnchor, openAt).
    void setVisible(bool visible) override;

  signals:
    // The window is being unloaded from this outer rectangle.
    void leaving(QRect outer);
    // The window moved or changed its size while shown, once framed.
    void placeChanged();

  protected:
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onUnload() {}

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void becameActive();
    void reclaim();
    void tryReclaim();
    void keepOnScreen();
    void placeAtOpening();
    void placeBeside();
    void takeApplicationKeys();
    void followAnchor();
    bool standsClear(QRect outer) const;
    QRect keepClearOnScreen() const;
    void placeAt(QPoint outerTopLeft);
    void noticeMove();
    void settle();
    void refuseUndesignedState();
    QRect room() const;
    void applySize();
    void fitShrinkable(QSize wanted);
    QSize mostShrinkable() const;
    void pressDefault();
    void pressEscape();
    void listenForEscape();

    QWidget* client_;
    QPointer<QAbstractButton> defaultButton_;
    QPointer<QAbstractButton> escapeButton_;
    bool escapeCloses_ = false;
    RetryTimers* timers_ = &realRetryTimers();
    std::unique_ptr<RetryTimer> reclaimTimer_;
    int reclaimIdle_ = 0;  // tries in a row that found no window of the game focused
    int reclaimAsked_ = 0; // requests made in this reclaim
    WindowStyle style_;
    double outerWidth_ = 0;
    double outerHeight_ = 0;
    Scale scale_ = twipsScale;
    QPointF designPlace_;
    QPointer<Form> anchor_;
    Placement placement_ = Placement::Offset;
    QPointer<QWidget> keepClear_;
    std::optional<QRect> openAt_;
    QSizeF leastClient_;           // twips; empty: the window's whole size
    std::vector<QPoint> placedAt_; // the places asked for last, whose moves are the game's own
    bool placedByPlayer_ = false;
    bool settled_ = false;        // framed by the window manager since it was shown
    QWidget* scroller_ = nullptr; // holds the client area of a shrinkable window
    QSize designed_;              // a shrinkable window's size inside its frame, as designed
    std::unique_ptr<RetryTimer> settleTimer_;
    int settleTries_ = 0;
    bool opened_ = false; // placed at its first showing
    bool loaded_ = false;
    bool unloading_ = false;
};

// Makes `window` the active window and lets the resulting events run, so the
// Activate/Deactivate rules can be driven deterministically (also offscreen).
void activate(QWidget& window);

// A window created on demand: showing it loads it, unloading destroys it, and
// the next load builds it again from its design layout.
template <class T> class FormSlot {
  public:
    FormSlot() = default;
    FormSlot(const FormSlot&) = delete;
    FormSlot& operator=(const FormSlot&) = delete;
    ~FormSlot() { delete form_.data(); }

    // Every window this slot loads opens against `anchor` (Form::setAnchor).
    void setAnchor(Form& anchor, Form::Placement placement = Form::Placement::Offset) {
        anchor_ = &anchor;
        placement_ = placement;
    }
    // A window loaded again in the same run opens where the last one was left
    // (beside its anchor: where the player last put it, see Form::setAnchor).
    void rememberPlace() { remembers_ = true; }

    template <class... Args> T& load(Args&&... args) {
        if (!isLoaded()) {
            form_ = new T(std::forward<Args>(args)...);
            if (anchor_)
                form_->setAnchor(anchor_, placement_);
            if (remembers_) {
                if (place_)
                    form_->openAt(*place_);
                // Beside its anchor, only a place the player gave it is kept.
                Form* form = form_.data();
                QObject::connect(form, &Form::leaving, form, [this, form](QRect outer) {
                    if (form->placedByPlayer() || placement_ != Form::Placement::Beside)
                        place_ = outer;
                    else
                        place_.reset();
                });
            }
            form_->load();
        }
        return *form_;
    }
    // Loads if needed, shows and activates the window (modeless).
    template <class... Args> T& show(Args&&... args) {
        T& form = load(std::forward<Args>(args)...);
        if (!form.isUnloading()) { // its onLoad() may have unloaded it
            form.setAttribute(Qt::WA_ShowWithoutActivating, false);
            form.show();
            form.raise();
            form.activateWindow();
        }
        return form;
    }
    // Loads if needed and shows the window above its anchor, leaving the
    // activation where it is.
    template <class... Args> T& showInactive(Args&&... args) {
        T& form = load(std::forward<Args>(args)...);
        if (!form.isUnloading()) {
            form.setAttribute(Qt::WA_ShowWithoutActivating, true);
            form.show();
            form.raise();
        }
        return form;
    }
    void unload() {
        if (isLoaded())
            form_->unload();
    }
    bool isLoaded() const { return form_ && !form_->isUnloading(); }
    T* get() const { return isLoaded() ? form_.data() : nullptr; }
    T* operator->() const { return form_.data(); }

  private:
    QPointer<T> form_;
    QPointer<Form> anchor_;
    Form::Placement placement_ = Form::Placement::Offset;
    bool remembers_ = false;
    std::optional<QRect> place_;
};

} // namespace puckrush::toolkit
