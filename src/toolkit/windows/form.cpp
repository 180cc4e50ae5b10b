// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/windows/form.h"

#include "toolkit/controls/accessible.h"
#include "toolkit/controls/stacking.h"
#include "toolkit/windows/focusinsight.h"
#include "toolkit/windows/menus.h"
#include "toolkit/windows/placement.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace puckrush::toolkit {
namespace {

// The game's window that was activated last; switching to another application
// leaves it set, so coming back raises no Activate.
QPointer<Form> activeWindow;

// Focus keepers in the order they were opened; only the last one reclaims.
std::vector<QPointer<Form>>& keepers() {
    static std::vector<QPointer<Form>> stack;
    return stack;
}

void forgetKeeper(const Form* form) {
    auto& stack = keepers();
    stack.erase(std::remove_if(stack.begin(), stack.end(),
                               [form](const QPointer<Form>& k) { return !k || k == form; }),
                stack.end());
}

Form* topKeeper() {
    auto& stack = keepers();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (*it && !(*it)->isUnloading() && (*it)->isVisible())
            return it->data();
    return nullptr;
}

void setActiveWidgetWindow(QWidget* window) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
#endif
    QApplication::setActiveWindow(window);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QT_WARNING_POP
#endif
}

// How often a reclaim is tried again until it has taken.
constexpr int reclaimRetry = 50; // ms
// How many tries in a row may find no window of the game focused.
constexpr int reclaimPatience = 40;
// How many requests for the activation a reclaim makes before it gives up.
constexpr int reclaimRequests = 20; // a second of them
// How often a window just shown looks for its frame, and how many times.
constexpr int settleRetry = 50; // ms
constexpr int settlePatience = 40;

} // namespace

Form::Form(QWidget* parent) : QMainWindow(parent), client_(new QWidget(this)) {
    setCentralWidget(client_);
    client_->setPalette(designPalette());
    client_->setAutoFillBackground(true);
    leaveHiddenOut(*client_);
    new FocusInSight(*client_);
    setWindowStyle({});
}

Form::~Form() {
    forgetKeeper(this);
}

void Form::load() {
    if (loaded_)
        return;
    loaded_ = true;
    raiseWindowedControls(*client_);
    giveDesignColours(*client_);
    onLoad();
}

void Form::unload() {
    if (unloading_)
        return;
    unloading_ = true;
    if (isVisible())
        emit leaving(placement::outerRect(*this));
    onUnload();
    forgetKeeper(this);
    if (activeWindow == this)
        activeWindow = nullptr;
    hide();
    deleteLater();
}

QMenuBar* Form::menus() {
    if (!menuWidget()) {
        menuBar()->setFixedHeight(toPixels(menuBarHeight));
        openMenusByF10(*this, *menuBar());
        applySize();
    }
    return menuBar();
}

void Form::setOuterSizeTwips(double width, double height) {
    outerWidth_ = width;
    outerHeight_ = height;
    applySize();
}

void Form::setClientSizeTwips(double width, double height) {
    const double menu = menuWidget() ? menuBarHeight : 0;
    setOuterSizeTwips(width + frameAllowanceX, height + frameAllowanceY + menu);
}

void Form::applySize() {
    const QSize full(std::max(toPixels(outerWidth_ - frameAllowanceX), 0),
                     std::max(toPixels(outerHeight_ - frameAllowanceY), 0));
    const QSize before = size();
    if (scroller_) {
        // The client area keeps its designed size; the window shows as much of
        // it as the screen has room for, and scroll bars for the rest.
        const int menu = menuWidget() ? menuWidget()->height() : 0;
        client_->setFixedSize(full.width(), std::max(full.height() - menu, 0));
        setMinimumSize(full.boundedTo(QSize(toPixels(3000), toPixels(3000))));
        designed_ = full;
        fitShrinkable(full);
    } else {
        setFixedSize(full);
    }
    // A window that grew is moved as far as needed to stay wholly in sight.
    if (isVisible() && (size().width() > before.width() || size().height() > before.height()))
        keepOnScreen();
}

// A side of the design cut to the room scrolls, and its scroll bar takes room
// from the other side: the window grows by the bar there (as far as the room
// allows), so the content beside the bar does not scroll as well. `wanted` at
// or above the design on a side means as large as that side may be.
void Form::fitShrinkable(QSize wanted) {
    const QSize room = this->room().size().shrunkBy(placement::frameOf(*this));
    const QSize most = mostShrinkable();
    setMaximumSize(most);
    if (wanted.width() >= designed_.width())
        wanted.setWidth(most.width());
    if (wanted.height() >= designed_.height())
        wanted.setHeight(most.height());
    resize(wanted.boundedTo(most).boundedTo(room));
}

// The largest a shrinkable window may be on its screen, inside its frame.
QSize Form::mostShrinkable() const {
    const QSize room = this->room().size().shrunkBy(placement::frameOf(*this));
    const int bar = scroller_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
    QSize most = designed_;
    if (designed_.height() > room.height())
        most.rwidth() += bar;
    if (designed_.width() > room.width())
        most.rheight() += bar;
    return most;
}

void Form::setShrinkable() {
    if (scroller_)
        return;
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(false);
    scroller->setFocusPolicy(Qt::NoFocus); // Tab goes from control to control only
    scroller->horizontalScrollBar()->setAccessibleName(tr("Scroll sideways"));
    scroller->verticalScrollBar()->setAccessibleName(tr("Scroll up and down"));
    takeCentralWidget();
    scroller->setWidget(client_);
    setCentralWidget(scroller);
    scroller_ = scroller;
    applySize();
}

void Form::setOuterPositionTwips(double left, double top) {
    designPlace_ = {left, top};
    if (!placement::byWindowSystem())
        move(designPlace());
}

QPoint Form::designPlace() const {
    return {toPixels(designPlace_.x()), toPixels(designPlace_.y())};
}

void Form::setAnchor(Form* anchor, Placement placement) {
    if (anchor_)
        anchor_->removeEventFilter(this);
    anchor_ = anchor;
    placement_ = placement;
    if (anchor_ && placement_ == Placement::Beside)
        anchor_->installEventFilter(this);
}

void Form::setBackColor(std::uint32_t bgr) {
    toolkit::setBackColor(*client_, bgr);
}

void Form::setWindowStyle(WindowStyle style) {
    style_ = style;
    Qt::WindowFlags flags = style.showInTaskbar ? Qt::Window : Qt::Tool;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style.controlBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style.minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style.maximizeButton)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
}

void Form::setKeepsFocus(bool keeps) {
    forgetKeeper(this);
    if (keeps)
        keepers().emplace_back(this);
    if (placement::byWindowSystem())
        setWindowModality(keeps ? Qt::WindowModal : Qt::NonModal);
}

// Timers made on the old ones are dropped with what they had planned.
void Form::setRetryTimers(RetryTimers& timers) {
    timers_ = &timers;
    reclaimTimer_.reset();
    settleTimer_.reset();
}

void Form::setDefaultButton(QAbstractButton* button) {
    if (!defaultButton_ && button) {
        for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
            connect(new QShortcut(key, this), &QShortcut::activated, this, &Form::pressDefault);
    }
    defaultButton_ = button;
}

void Form::setEscapeButton(QAbstractButton* button) {
    listenForEscape();
    escapeButton_ = button;
}

void Form::setEscapeCloses() {
    listenForEscape();
    escapeCloses_ = true;
}

void Form::listenForEscape() {
    if (!escapeButton_ && !escapeCloses_)
        connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
                &Form::pressEscape);
}

void Form::pressEscape() {
    if (escapeCloses_) {
        close();
        return;
    }
    if (escapeButton_ && escapeButton_->isVisible() && escapeButton_->isEnabled())
        escapeButton_->click();
}

void Form::pressDefault() {
    // Enter presses the button that has the focus, else the default button.
    if (auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
        focused && focused->isVisible() && focused->isEnabled()) {
        focused->click();
        return;
    }
    if (defaultButton_ && defaultButton_->isVisible() && defaultButton_->isEnabled())
        defaultButton_->click();
}

Form* Form::activeForm() {
    return activeWindow.data();
}

Form* Form::openKeeper() {
    return topKeeper();
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        becameActive();
    if (event->type() == QEvent::Show && !event->spontaneous() && anchor_) {
        if (anchor_->windowHandle() && windowHandle())
            windowHandle()->setTransientParent(anchor_->windowHandle());
        takeApplicationKeys();
    }
    if (event->type() == QEvent::WindowStateChange)
        refuseUndesignedState();
    // Until the window manager has framed the window, the places it reports
    // on the way are not where the window stands.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible() &&
        settled_) {
        if (event->type() == QEvent::Move)
            noticeMove();
        emit placeChanged();
    }
    return QMainWindow::event(event);
}

// The anchor's keys that work from every window (Exit's F9 ...) work from this
// one too, also where it is modal to the anchor (Wayland), which blocks the
// anchor's own keys.
void Form::takeApplicationKeys() {
    QList<QAction*> keys = anchor_->actions();
    keys += anchor_->findChildren<QAction*>();
    const QList<QAction*> mine = actions();
    for (QAction* key : keys)
        if (key->shortcutContext() == Qt::ApplicationShortcut && !key->shortcuts().isEmpty() &&
            !mine.contains(key))
            addAction(key);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    // The type first: an anchor being destroyed still sends events (a child
    // removed), and it is no Form any more by then.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched == anchor_)
        followAnchor();
    return QMainWindow::eventFilter(watched, event);
}

// A window manager may offer to maximise any window, and Qt's own title bar on
// Wayland offers to minimise and maximise every one. A window designed without
// the button stays as it is; one out of the taskbar would have no way back
// from being minimised, and on Wayland nothing tells whether it was.
void Form::refuseUndesignedState() {
    Qt::WindowStates state = windowState();
    if (!style_.maximizeButton)
        state &= ~(Qt::WindowMaximized | Qt::WindowFullScreen);
    if (!style_.minimizeButton && !style_.showInTaskbar && placement::byWindowSystem())
        state &= ~Qt::WindowMinimized;
    if (state != windowState())
        QTimer::singleShot(0, this, [this, state] { setWindowState(state); });
}

// The place is chosen before the window is made, so that the window manager
// puts the frame's corner there.
void Form::setVisible(bool visible) {
    if (visible && !isVisible() && !unloading_) {
        if (!opened_)
            placeAtOpening();
        keepOnScreen();
    }
    QMainWindow::setVisible(visible);
    if (visible)
        settle();
}

// The window manager frames a window a moment after it is shown, and may frame
// it otherwise than the estimate: once framed, the window is kept in sight with
// its real frame.
void Form::settle() {
    if (!settleTimer_) {
        settleTimer_ = timers_->make([this] {
            if (++settleTries_ > settlePatience || !isVisible()) {
                settleTimer_->stop();
                settled_ = true;
                emit placeChanged();
            } else if (frameGeometry() != geometry()) {
                settleTimer_->stop();
                if (placement_ == Placement::Beside && anchor_ && !placedByPlayer_ &&
                    !placement::byWindowSystem()) {
                    placeBeside(); // with the real frame
                } else {
                    if (scroller_)
                        fitShrinkable(size());
                    keepOnScreen();
                }
                settled_ = true;
                emit placeChanged();
            }
        });
    }
    settleTries_ = 0;
    settled_ = false;
    settleTimer_->start(settleRetry);
}

// The stored places suit the screens the game was laid out on; elsewhere the
// windows follow the main window, and each is kept wholly in sight, frame and
// title bar included.
void Form::placeAtOpening() {
    opened_ = true;
    const bool beside = placement_ == Placement::Beside && anchor_;
    // Beside the anchor, the player's place is kept only where it stands clear.
    if (openAt_ && beside && !placement::byWindowSystem() && !standsClear(*openAt_))
        openAt_.reset();
    if (scroller_)
        fitShrinkable(openAt_ ? openAt_->size().shrunkBy(placement::frameOf(*this)) : designed_);
    if (placement::byWindowSystem())
        return;
    if (openAt_) {
        placedByPlayer_ = beside;
        placeAt(openAt_->topLeft());
        return;
    }
    if (!anchor_)
        return;
    if (placement_ == Placement::Offset) {
        placeAt(placement::offsetFrom(designPlace(), anchor_->designPlace(), anchor_->pos()));
        return;
    }
    placeBeside();
}

// On the anchor's right, else its left, cut to the room there down to the
// least size; where neither side has it, where it covers least of the anchor's
// keepClear().
void Form::placeBeside() {
    const QMargins frame = placement::frameOf(*this);
    const QSize whole = (scroller_ ? mostShrinkable() : size()).grownBy(frame);
    // Cut, the content scrolls both ways: the least size has room for the bars.
    const int bar =
        scroller_ ? scroller_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_)
                  : 0;
    const QSize least = leastClient_.isEmpty() ? whole
                                               : QSize(toPixels(leastClient_.width()) + bar,
                                                       toPixels(leastClient_.height()) + bar)
                                                     .grownBy(frame);
    const QRect anchor = placement::outerRect(*anchor_);
    const QPoint designed =
        placement::offsetFrom(designPlace(), anchor_->designPlace(), anchor_->pos());
    const QRect at = placement::beside(whole, least, designed, anchor, keepClearOnScreen(), room());
    if (scroller_) {
        fitShrinkable(at.size().shrunkBy(frame));
        resize(size().boundedTo(at.size().shrunkBy(frame)));
    }
    QPoint to = at.topLeft();
    if (at.right() < anchor.left()) // on the left: its right edge stays by the anchor
        to.setX(at.right() + 1 - size().grownBy(frame).width());
    placeAt(to);
}

// The anchor moved or changed its size: a window beside it follows, unless it
// stands at a clear place the player gave it.
void Form::followAnchor() {
    if (!isVisible() || unloading_ || !opened_ || placement::byWindowSystem())
        return;
    if (placedByPlayer_ && standsClear(placement::outerRect(*this)))
        return;
    placedByPlayer_ = false;
    placeBeside();
}

// Wholly on the anchor's screen and off the area it keeps clear.
bool Form::standsClear(QRect outer) const {
    const QRect room = this->room();
    return (room.isEmpty() || room.contains(outer)) && !outer.intersects(keepClearOnScreen());
}

QRect Form::keepClearOnScreen() const {
    if (!anchor_)
        return {};
    if (!anchor_->keepClear_)
        return placement::outerRect(*anchor_);
    return {anchor_->keepClear_->mapToGlobal(QPoint(0, 0)), anchor_->keepClear_->size()};
}

// A move the game asks for; the window system's answers to the last few of
// them are told from the player's own moves.
void Form::placeAt(QPoint outerTopLeft) {
    constexpr std::size_t remembered = 16;
    placedAt_.push_back(outerTopLeft);
    if (placedAt_.size() > remembered)
        placedAt_.erase(placedAt_.begin());
    move(outerTopLeft);
}

void Form::noticeMove() {
    if (placement_ != Placement::Beside || placedByPlayer_ || placement::byWindowSystem())
        return;
    const QPoint now = placement::outerRect(*this).topLeft();
    const bool ours = std::any_of(placedAt_.begin(), placedAt_.end(), [now](QPoint asked) {
        return (asked - now).manhattanLength() <= 2;
    });
    if (!ours)
        placedByPlayer_ = true;
}

QRect Form::room() const {
    return placement::room(*this, anchor_.data());
}

void Form::keepOnScreen() {
    if (placement::byWindowSystem())
        return;
    const QRect room = this->room();
    if (room.isEmpty())
        return;
    const QRect outer = placement::outerRect(*this);
    const QRect kept = placement::keptIn(outer, room);
    if (kept.topLeft() != outer.topLeft())
        placeAt(kept.topLeft());
}

void Form::becameActive() {
    if (unloading_)
        return;
    if (activeWindow != this) {
        QPointer<Form> previous = activeWindow;
        activeWindow = this;
        if (previous && !previous->unloading_)
            previous->onDeactivate();
        onActivate();
    }
    // Another of the game's windows took the activation from the open keeper:
    // the keeper takes it back.
    if (Form* keeper = topKeeper(); keeper && keeper != this)
        keeper->reclaim();
}

void Form::reclaim() {
    if (!reclaimTimer_)
        reclaimTimer_ = timers_->make([this] { tryReclaim(); });
    // The first try once this activation has run its course, then more until
    // the window manager has really given this window the activation.
    reclaimIdle_ = 0;
    reclaimAsked_ = 0;
    reclaimTimer_->start(0);
}

// One try of a reclaim. A drop-down list or a menu of the other window is left
// to close first: a request made while it is open is dropped by the window
// manager or closes the popup under the player's pointer. The widgets' idea of
// the active window can part from the window system's around a popup, so the
// reclaim ends only when both have this window, or when it is no longer the
// keeper. No request is made while the window system's focus is on no window
// of the game (for a moment after a popup closes, or for good when the player
// has gone to another application): after a while of that the reclaim ends,
// and coming back to the game starts a new one.
void Form::tryReclaim() {
    const QWindow* focus = QGuiApplication::focusWindow();
    reclaimIdle_ = focus ? 0 : reclaimIdle_ + 1;
    if (topKeeper() != this || reclaimIdle_ > reclaimPatience || reclaimAsked_ >= reclaimRequests) {
        reclaimTimer_->stop();
        return;
    }
    reclaimTimer_->setInterval(reclaimRetry);
    if (focus == nullptr || QApplication::activePopupWidget())
        return;
    if (focus == windowHandle()) {
        if (QApplication::activeWindow() == this)
            reclaimTimer_->stop();
        else // given while a popup was open, when the widgets ignore it
            setActiveWidgetWindow(this);
        return;
    }
    if (isMinimized()) // some window managers offer to minimise any window
        showNormal();
    raise();
    activateWindow();
    ++reclaimAsked_;
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    unload();
}

void activate(QWidget& window) {
    window.raise();
    window.activateWindow();
    // The platform reports the activation through queued events; a keeper's
    // reclaim adds another round. A few rounds settle every case.
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace puckrush::toolkit
