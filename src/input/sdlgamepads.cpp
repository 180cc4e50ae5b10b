// SPDX-License-Identifier: GPL-3.0-or-later
// SDL2's game controllers. SDL is asked for its game-controller subsystem
// alone (which brings its joysticks and its event queue, but no video, audio
// or timers), without its signal handlers and with its events ignored: the
// room reads the pads' state itself when the play loop asks. SDL finds new
// devices only when it is updated; so that nothing wakes the game while no
// pad is present, the room watches the device folder and looks a few times
// over the next seconds after a device node came or went (the system's
// device manager sets a new node up a moment after it appears).
#include "input/sdlgamepads.h"

#include <SDL.h>

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace puckrush::input {

namespace {

// When to look after the device folder changed, in ms from the change.
constexpr std::array<int, 5> lookAfterMs{100, 500, 1500, 3000, 6000};

constexpr double axisFull = 32767;

Stick stickOf(SDL_GameController* pad) {
    const auto axis = [pad](SDL_GameControllerAxis a) {
        return std::clamp(SDL_GameControllerGetAxis(pad, a) / axisFull, -1.0, 1.0);
    };
    return {axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY)};
}

Held dpadOf(SDL_GameController* pad) {
    const auto down = [pad](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(pad, b) != 0;
    };
    return {down(SDL_CONTROLLER_BUTTON_DPAD_LEFT), down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
            down(SDL_CONTROLLER_BUTTON_DPAD_UP), down(SDL_CONTROLLER_BUTTON_DPAD_DOWN)};
}

bool startOf(SDL_GameController* pad) {
    return SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_START) != 0;
}

bool backOf(SDL_GameController* pad) {
    return SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_BACK) != 0;
}

// The device nodes in the folder; a change of permissions or a write to a
// node leaves it as it was.
QStringList nodesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

class SdlGamepads final : public Gamepads {
  public:
    SdlGamepads(PadKinds kinds, const QString& folder) : kinds_(kinds), folder_(folder) {
        lookLater_.setSingleShot(true);
        connect(&lookLater_, &QTimer::timeout, this, &SdlGamepads::lookAgain);
        if (QFileInfo(folder_).isDir() && watcher_.addPath(folder_)) {
            nodes_ = nodesIn(folder_);
            connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
                    &SdlGamepads::folderChanged);
        }
        look();
    }

    ~SdlGamepads() override {
        for (const Pad& pad : pads_)
            SDL_GameControllerClose(pad.controller);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();
    }

    void poll() override {
        if (pads_.empty())
            return;
        SDL_GameControllerUpdate();
        dropDetached();
        read();
    }

    void look() override {
        SDL_GameControllerUpdate();
        dropDetached();
        bool opened = false;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            opened = open(i) || opened;
        if (opened)
            emit countChanged(count());
    }

    int count() const override { return static_cast<int>(pads_.size()); }

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        bool start = false; // as the last read found them
        bool back = false;
    };

    bool open(int device) {
        if (!SDL_IsGameController(device))
            return false;
        if (kinds_ == PadKinds::VirtualOnly && !SDL_JoystickIsVirtual(device))
            return false;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
        if (std::any_of(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; }))
            return false;
        SDL_GameController* controller = SDL_GameControllerOpen(device);
        if (!controller)
            return false;
        // A button already down when the pad comes is no press.
        pads_.push_back({controller, id, startOf(controller), backOf(controller)});
        return true;
    }

    void dropDetached() {
        const std::size_t before = pads_.size();
        std::erase_if(pads_, [](const Pad& pad) {
            if (SDL_GameControllerGetAttached(pad.controller))
                return false;
            SDL_GameControllerClose(pad.controller);
            return true;
        });
        if (pads_.empty())
            state_ = {};
        if (pads_.size() != before)
            emit countChanged(count());
    }

    // Every pad together: the D-pads' directions, the stick bent farthest,
    // and the buttons that went down since the last read.
    void read() {
        PadState now;
        std::vector<PadButton> presses;
        for (Pad& pad : pads_) {
            now.dpad = now.dpad | dpadOf(pad.controller);
            const Stick stick = stickOf(pad.controller);
            if (std::hypot(stick.x, stick.y) > std::hypot(now.stick.x, now.stick.y))
                now.stick = stick;
            const bool start = startOf(pad.controller);
            const bool back = backOf(pad.controller);
            if (start && !pad.start)
                presses.push_back(PadButton::Start);
            if (back && !pad.back)
                presses.push_back(PadButton::Back);
            pad.start = start;
            pad.back = back;
        }
        state_ = now;
        for (PadButton button : presses)
            emit pressed(button);
    }

    void folderChanged() {
        QStringList nodes = nodesIn(folder_);
        if (nodes == nodes_)
            return;
        nodes_ = std::move(nodes);
        lookStep_ = 0;
        lookLater_.start(lookAfterMs[0]);
    }

    void lookAgain() {
        look();
        if (++lookStep_ < lookAfterMs.size())
            lookLater_.start(lookAfterMs[lookStep_] - lookAfterMs[lookStep_ - 1]);
    }

    PadKinds kinds_;
    QString folder_;
    std::vector<Pad> pads_;
    QFileSystemWatcher watcher_;
    QStringList nodes_;
    QTimer lookLater_;
    std::size_t lookStep_ = 0;
};

} // namespace

std::unique_ptr<Gamepads> sdlGamepads(PadKinds kinds, const QString& deviceFolder) {
    // SDL keeps its hands off the process's signals, whatever the environment
    // says; the pads go through the kernel's drivers, not SDL's own reading
    // of raw HID devices, unless the player's environment asks for it.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "puckrush: no game controllers: %s\n", SDL_GetError());
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();
        return nullptr;
    }
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    return std::make_unique<SdlGamepads>(kinds, deviceFolder);
}

} // namespace puckrush::input
