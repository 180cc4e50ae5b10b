// SPDX-License-Identifier: GPL-3.0-or-later
// The pads through SDL2's own in-process virtual game controllers, never a
// device of the machine (the room is asked for virtual pads alone): pads
// that come and go while the game runs, Start and Back on the main window,
// the stick and the D-pad steering at the loop's tick, and the pads read
// between ticks only while one is present.
#include "engine/table.h"
#include "input/drive.h"
#include "input/sdlgamepads.h"
#include "mainwindow/form1.h"
#include "toolkit/units/fonts.h"

#include "support/main_window.h"

#include <SDL.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>
#include <csignal>
#include <memory>

using namespace puckrush;

namespace {

// One of SDL's virtual game controllers, attached while it lives.
class VirtualPad {
  public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Puckrush test pad";
        const int device = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
    }
    ~VirtualPad() { detach(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return joystick_ != nullptr; }
    void detach() {
        if (!joystick_)
            return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id)
                SDL_JoystickDetachVirtual(i);
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, a, value);
    }

  private:
    SDL_Joystick* joystick_ = nullptr;
};

std::unique_ptr<input::Gamepads> virtualPads(const QString& folder) {
    return input::sdlGamepads(input::PadKinds::VirtualOnly, folder);
}

} // namespace

class GamepadsTest : public QObject, private testing::MainWindowFixture {
    Q_OBJECT

    QTemporaryDir devices; // stands for the device folder
    input::Gamepads* pads = nullptr;
    // The process's handlers of the quit signals before SDL ever started.
    std::array<struct sigaction, 3> handlers{};
    static constexpr std::array<int, 3> quitSignals{SIGINT, SIGTERM, SIGHUP};

    std::array<struct sigaction, 3> currentHandlers() const {
        std::array<struct sigaction, 3> now{};
        for (std::size_t i = 0; i < quitSignals.size(); ++i)
            sigaction(quitSignals[i], nullptr, &now[i]);
        return now;
    }

    void logIn() {
        main->showPlayer(characters::Character::Wilfo);
        main->play.loginClosed();
        main->List1->setText(QStringLiteral("9"));
    }

    double gripX() const { return main->engine.shapes.paddle1.left + engine::table::playerGrip; }
    double gripY() const { return main->engine.shapes.paddle1.top + engine::table::playerGrip; }

    int tick() {
        testing::advanceClock(toolkit::TickDriver::periodNs);
        return main->Timer1.pump();
    }

    // A button pressed and let go, read as the loop reads the pads; what it
    // does runs once the event loop comes back.
    void press(VirtualPad& pad, SDL_GameControllerButton button) {
        pad.button(button, true);
        main->loop.pollPads();
        pad.button(button, false);
        main->loop.pollPads();
        QCoreApplication::sendPostedEvents();
    }

  private slots:
    void initTestCase() {
        toolkit::registerBundledFonts();
        QVERIFY(devices.isValid());
        // The game's own pads stay out of every main window made here.
        qputenv("PUCKRUSH_NO_GAMEPADS", "1");
        // Left to their defaults, which SDL takes over unless told not to.
        for (int signal : quitSignals)
            std::signal(signal, SIG_DFL);
        handlers = currentHandlers();
    }
    void init() {
        openMainWindow();
        main->loop.inputs.setGamepads(virtualPads(devices.path()));
        pads = main->loop.inputs.gamepads();
        QVERIFY(pads);
    }
    void cleanup() { closeMainWindow(); }

    // SDL runs its game controllers alone: no video, no audio, and the
    // game's signals left as they were.
    void sdlStartsNothingElse() {
        QCOMPARE(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER | SDL_INIT_HAPTIC),
                 Uint32{0});
        QVERIFY(SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0);
        const auto now = currentHandlers();
        for (std::size_t i = 0; i < quitSignals.size(); ++i)
            QVERIFY(now[i].sa_handler == handlers[i].sa_handler);
    }

    // A pad that comes is found when the device folder changes, not before
    // (nothing wakes to look); one that goes is noticed at the next read.
    void padsComeAndGoWhileTheGameRuns() {
        QSignalSpy changes(pads, &input::Gamepads::countChanged);
        auto first = std::make_unique<VirtualPad>();
        QVERIFY(first->attached());
        pads->poll();
        QCOMPARE(pads->count(), 0);
        QFile node(devices.filePath(QStringLiteral("event7")));
        QVERIFY(node.open(QIODevice::WriteOnly));
        QTRY_COMPARE(pads->count(), 1);

        VirtualPad second;
        pads->look();
        QCOMPARE(pads->count(), 2);
        first->axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
        pads->poll();
        QCOMPARE(pads->state().stick.x, 1.0);
        first.reset();
        pads->poll();
        QCOMPARE(pads->count(), 1);
        QCOMPARE(pads->state().stick.x, 0.0);
        second.detach();
        pads->poll();
        QCOMPARE(pads->count(), 0);
        QCOMPARE(pads->state(), input::PadState{});
        const QList<int> counts{1, 2, 1, 0};
        QList<int> seen;
        for (const QList<QVariant>& change : changes)
            seen.push_back(change.at(0).toInt());
        QCOMPARE(seen, counts);
    }

    // Start starts a match, pauses it and plays on, as Start and P do; Back
    // stops it as Stop does; a button held as the pad comes is no press;
    // under a dialog the buttons do nothing.
    void startAndBackWorkTheMatch() {
        VirtualPad pad;
        pad.button(SDL_CONTROLLER_BUTTON_START, true);
        pads->look();
        logIn();
        main->loop.pollPads();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(main->play.phase(), match::Phase::Ready);
        pad.button(SDL_CONTROLLER_BUTTON_START, false);
        main->loop.pollPads();

        press(pad, SDL_CONTROLLER_BUTTON_START);
        QCOMPARE(main->play.phase(), match::Phase::Playing);
        press(pad, SDL_CONTROLLER_BUTTON_START);
        QVERIFY(main->isPaused());
        QVERIFY(main->Pause->isChecked());
        press(pad, SDL_CONTROLLER_BUTTON_START);
        QVERIFY(!main->isPaused());
        press(pad, SDL_CONTROLLER_BUTTON_BACK);
        QCOMPARE(main->play.phase(), match::Phase::Stopped);

        main->About_Click();
        QVERIFY(main->aboutBox.get());
        toolkit::activate(*main->aboutBox.get());
        press(pad, SDL_CONTROLLER_BUTTON_START);
        QVERIFY(main->play.phase() != match::Phase::Playing);
    }

    // The stick drives the paddle at once by its deflection, the D-pad with
    // the keys' acceleration; a pad pulled out mid-move stops it.
    void theStickAndTheDpadSteerAtTheTick() {
        VirtualPad pad;
        pads->look();
        logIn();
        main->startme_Click();
        main->engine.halt();
        main->Picture1_MouseMove(1800, 4400);

        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
        QCOMPARE(gripX(), 1800.0); // read at the tick, not before
        QCOMPARE(tick(), 1);
        QCOMPARE(gripX(), 1800 + input::topSpeed);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -19661); // 0.6 to the left
        tick();
        QVERIFY(std::abs(gripX() - (1800 + input::topSpeed - input::topSpeed * 0.25)) < 0.01);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 3000); // inside the dead zone
        const double still = gripX();
        tick();
        QCOMPARE(gripX(), still);

        pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
        main->loop.pollPads(); // as between ticks: the loop wakes
        QCOMPARE(tick(), 1);
        QCOMPARE(gripY(), 4400 - input::startSpeed);
        tick();
        QCOMPARE(gripY(), 4400 - input::startSpeed * 2 - input::speedGain);
        pad.detach();
        const double there = gripY();
        tick();
        tick();
        QCOMPARE(gripY(), there);
        QCOMPARE(pads->count(), 0);
    }

    // With the game's own clock: while the ticks run, they read the pads;
    // while they do not (between matches, paused), the pads are read on their
    // own, but only while a pad is there.
    void padsAreReadBetweenTicksOnlyWhileOneIsThere() {
        closeMainWindow();
        sound = std::make_unique<ScopedRecordingSound>();
        main = new Form1(PlayLoop::Wake::Timer);
        main->load();
        main->show();
        toolkit::activate(*main);
        QVERIFY(!main->loop.inputs.gamepads()); // PUCKRUSH_NO_GAMEPADS
        logIn();
        main->startme_Click();
        main->Stopme_Click(); // Timer1 off
        QVERIFY(!main->loop.pollingPads());

        VirtualPad pad; // there before the room: found as it starts
        main->loop.inputs.setGamepads(virtualPads(devices.path()));
        pads = main->loop.inputs.gamepads();
        QCOMPARE(pads->count(), 1);
        QVERIFY(main->loop.pollingPads());
        main->startme_Click();
        QVERIFY(!main->loop.pollingPads());
        main->Pause->trigger();
        QVERIFY(main->loop.pollingPads());
        pad.detach();
        main->loop.pollPads();
        QVERIFY(!main->loop.pollingPads());
        main->Pause->trigger();
        main->Stopme_Click();
        QVERIFY(!main->loop.pollingPads());
    }
};

QTEST_MAIN(GamepadsTest)
#include "gamepads_test.moc"
