# SPDX-License-Identifier: GPL-3.0-or-later
"""The real game on a private desktop, seen and driven from outside.

A Session starts an X server (Xvfb; Xorg with its dummy driver where the
test asks for several monitors) with openbox, a private session bus
(dbus-launch) with the accessibility bus and registry, and the game with its
accessibility bridge on. Controls are found in the accessibility tree by role
and name; the mouse and the keyboard go through the X server (xdotool). The
game's internals are never read: every check waits for a state of the tree,
polling it until a deadline.

A test script calls main(run), where run(session) raises Failure on a fault.
The exit status is 0 on success, 1 on a fault, 77 when no X server, window
manager or accessibility stack is to be had.
"""

import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

SKIP = 77

# Generous: the game shares a small machine with other work.
PATIENCE = 30.0


# Controls whose parts are searched only from the control itself.
_LEAVES = {"combo box", "list", "menu bar", "menu item", "popup menu", "scroll bar"}


class Skip(Exception):
    pass


class Failure(Exception):
    pass


def wait_for(what, test, timeout=PATIENCE, poll=0.05):
    """Polls test() until it returns a true value, and returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = test()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(poll)


def _skip_without(*tools):
    for tool in tools:
        if not shutil.which(tool) and not os.access(tool, os.X_OK):
            raise Skip(f"{tool} is not installed")


class Session:
    """The desktop and the game. Use as a context manager."""

    def __init__(self, game, workdir, outdir, name="e2e", args=(), screen="1280x1024",
                 monitors=(), xinerama=False):
        self.game = game
        self.screen = screen
        self.monitors = list(monitors)
        self.xinerama = xinerama
        self.workdir = workdir
        self.outdir = outdir
        self.name = name
        self.args = list(args)
        self.procs = []
        self.scratch = tempfile.mkdtemp(prefix="puckrush-e2e-")
        self.env = dict(os.environ)
        self.game_proc = None
        self.app = None
        self.shots = 0
        self.last_click = None

    # ---- start and stop

    def __enter__(self):
        try:
            self._start_desktop()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, kind, value, tb):
        if kind is not None and not issubclass(kind, Skip):
            self.shot("failure")
        self.close()
        return False

    def _spawn(self, argv, log, **kwargs):
        out = open(os.path.join(self.scratch, log), "wb")
        proc = subprocess.Popen(argv, stdout=out, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, env=self.env,
                                start_new_session=True, **kwargs)
        self.procs.append(proc)
        return proc

    def _log(self, name):
        try:
            with open(os.path.join(self.scratch, name), errors="replace") as f:
                return f.read()[-600:]
        except OSError:
            return ""

    def _start_desktop(self):
        _skip_without("openbox", "xdotool", "xprop", "dbus-launch",
                      "/usr/libexec/at-spi-bus-launcher")
        for folder in ("home", "config", "data", "cache", "runtime"):
            os.makedirs(os.path.join(self.scratch, folder), mode=0o700)
        self.env.update(
            HOME=os.path.join(self.scratch, "home"),
            XDG_CONFIG_HOME=os.path.join(self.scratch, "config"),
            XDG_DATA_HOME=os.path.join(self.scratch, "data"),
            XDG_CACHE_HOME=os.path.join(self.scratch, "cache"),
            XDG_RUNTIME_DIR=os.path.join(self.scratch, "runtime"),
        )
        for key in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY",
                    "SESSION_MANAGER", "QT_QPA_PLATFORM"):
            self.env.pop(key, None)
        # The game speaks the language of its captions as the tests name them,
        # whatever the machine's: English, unless a test starts it in another.
        for key in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            self.env.pop(key, None)
        self.env["LANG"] = "C.UTF-8"

        self._start_server()

        self._spawn(["openbox"], "openbox.log")
        try:
            wait_for("openbox", lambda: "window id" in self._run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False), 20)
        except Failure as error:
            raise Skip(str(error))

        # A private session bus; dbus-launch forks the daemon and tells its pid.
        out = subprocess.run(["dbus-launch", "--sh-syntax"], env=self.env,
                             capture_output=True, text=True, timeout=30)
        found = dict(re.findall(r"^(DBUS_SESSION_BUS_\w+)='?([^';\n]*)'?;", out.stdout, re.M))
        if "DBUS_SESSION_BUS_ADDRESS" not in found:
            raise Skip("dbus-launch gave no bus: " + out.stderr.strip()[-200:])
        self.bus_pid = int(found.get("DBUS_SESSION_BUS_PID", "0"))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = found["DBUS_SESSION_BUS_ADDRESS"]

        # The accessibility bus; its daemon starts the registry on demand.
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    "atspi.log")
        try:
            wait_for("the accessibility bus", lambda: self._run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"], check=False).find("unix:") >= 0,
                20)
        except Failure as error:
            raise Skip(str(error))

        # This process reads the tree over the same buses.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[key] = self.env[key]
        try:
            import pyatspi  # noqa: F401 (after the buses exist)
        except ImportError as error:
            raise Skip(f"python3-pyatspi is missing: {error}")

    def _start_server(self):
        """Starts the X server on a free display, which it writes to a pipe."""
        if self.monitors:
            _skip_without("Xorg", "xrandr")
            driver = "/usr/lib/xorg/modules/drivers/dummy_drv.so"
            if not os.path.exists(driver):
                raise Skip("several monitors need Xorg's dummy driver "
                           "(xserver-xorg-video-dummy), which is not installed")
            folder = self._xorg_folder()
            argv = ["Xorg", "-config", self._xorg_config(folder), "-configdir",
                    os.path.join(folder, "xorg.conf.d"),
                    "-logfile", os.path.join(folder, "xorg.log"),
                    "-noreset", "-nolisten", "tcp", "-novtswitch", "-sharevts", "-dpi", "96"]
            if os.geteuid() == 0:
                # Root's Xorg would probe the machine's consoles and VGA
                # arbiter; nobody's has no access to them.
                nobody = pwd.getpwnam("nobody")
                argv = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}",
                        "--clear-groups", "--", *argv]
        else:
            _skip_without("Xvfb")
            argv = ["Xvfb", "-screen", "0", f"{self.screen}x24", "-dpi", "96",
                    "-nolisten", "tcp"]
        server = "Xorg" if self.monitors else "Xvfb"
        read_end, write_end = os.pipe()
        proc = self._spawn([*argv, "-displayfd", str(write_end)], "xserver.log",
                           pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        os.set_blocking(read_end, False)
        while not number.endswith(b"\n"):
            if proc.poll() is not None or time.monotonic() > deadline:
                os.close(read_end)
                raise Skip(f"{server} did not start: "
                           + self._log("xserver.log").strip()[-200:])
            try:
                chunk = os.read(read_end, 16)
            except BlockingIOError:
                chunk = None
            if chunk == b"":
                break
            if chunk:
                number += chunk
            else:
                time.sleep(0.05)
        os.close(read_end)
        if not number.strip():
            raise Skip(f"{server} gave no display")
        self.env["DISPLAY"] = ":" + number.decode().strip()
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        if self.monitors and not self.xinerama:
            self._lay_out_monitors()

    def _xorg_folder(self):
        """The folder of Xorg's configuration and log, in the scratch folder;
        under root, nobody's, whom Xorg runs as."""
        folder = os.path.join(self.scratch, "xorg")
        os.makedirs(os.path.join(folder, "xorg.conf.d"))
        if os.geteuid() == 0:
            _skip_without("setpriv")
            nobody = pwd.getpwnam("nobody")
            os.chmod(self.scratch, 0o711)
            for path in (folder, os.path.join(folder, "xorg.conf.d")):
                os.chown(path, nobody.pw_uid, nobody.pw_gid)
        return folder

    def _xorg_config(self, folder):
        """Xorg's configuration in `folder`: the dummy driver, one mode for
        each monitor and a screen wide enough for all of them side by side;
        no input devices (xdotool goes through XTEST)."""
        # An empty folder is refused, and Xorg then reads the system's.
        with open(os.path.join(folder, "xorg.conf.d", "00-none.conf"), "w") as f:
            f.write("# Everything is in the configuration file given.\n")
        modes = []
        for i, (w, h, _, _) in enumerate(self.monitors):
            # A television's blanking, at 60 Hz.
            clock = (w + 280) * (h + 45) * 60 / 1e6
            modes.append(f'  Modeline "monitor{i}" {clock:.2f} {w} {w + 88} {w + 132} {w + 280} '
                         f"{h} {h + 4} {h + 9} {h + 45} +hsync +vsync")
        width = max(x + w for w, _, x, _ in self.monitors)
        height = max(y + h for _, h, _, y in self.monitors)
        # Four bytes a pixel, with room to spare for the driver's own use.
        video_kb = width * height * 4 // 1024 * 2
        path = os.path.join(folder, "xorg.conf")
        if self.xinerama:
            return self._xinerama_config(path, modes)
        with open(path, "w") as f:
            f.write(f"""Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "AutoAddGPU" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam {video_kb}
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 1.0-1000.0
  VertRefresh 1.0-200.0
{chr(10).join(modes)}
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual {width} {height}
    Modes "monitor0"
  EndSubSection
EndSection
""")
        return path

    def _xinerama_config(self, path, modes):
        """Each monitor a screen of its own on a dummy device, side by side
        from left to right and joined by Xinerama, which leaves no RandR."""
        sections = ['Section "ServerFlags"\n  Option "AutoAddDevices" "false"\n'
                    '  Option "AutoEnableDevices" "false"\n  Option "AutoAddGPU" "false"\n'
                    '  Option "DontVTSwitch" "true"\n  Option "Xinerama" "on"\nEndSection']
        layout = []
        for i, (w, h, _, _) in enumerate(self.monitors):
            video_kb = w * h * 4 // 1024 * 2
            sections.append(f'Section "Device"\n  Identifier "dummy{i}"\n  Driver "dummy"\n'
                            f'  VideoRam {video_kb}\nEndSection')
            sections.append(f'Section "Monitor"\n  Identifier "monitor{i}"\n'
                            f'  HorizSync 1.0-1000.0\n  VertRefresh 1.0-200.0\n{modes[i]}\n'
                            f'EndSection')
            sections.append(f'Section "Screen"\n  Identifier "screen{i}"\n  Device "dummy{i}"\n'
                            f'  Monitor "monitor{i}"\n  DefaultDepth 24\n  SubSection "Display"\n'
                            f'    Depth 24\n    Virtual {w} {h}\n    Modes "monitor{i}"\n'
                            f'  EndSubSection\nEndSection')
            layout.append(f'  Screen {i} "screen{i}"'
                          + (" 0 0" if i == 0 else f' RightOf "screen{i - 1}"'))
        sections.append('Section "ServerLayout"\n  Identifier "layout"\n'
                        + "\n".join(layout) + "\nEndSection")
        with open(path, "w") as f:
            f.write("\n".join(sections) + "\n")
        return path

    def _lay_out_monitors(self):
        """Lights one of the dummy driver's outputs for each monitor, at its
        place; the screen is as wide as all of them."""
        width = max(x + w for w, _, x, _ in self.monitors)
        height = max(y + h for _, h, _, y in self.monitors)
        self._run(["xrandr", "--fb", f"{width}x{height}"])
        for i, (_, _, x, y) in enumerate(self.monitors):
            output = f"DUMMY{i}"
            if i:
                self._run(["xrandr", "--addmode", output, f"monitor{i}"])
            self._run(["xrandr", "--output", output, "--mode", f"monitor{i}",
                       "--pos", f"{x}x{y}"] + (["--primary"] if i == 0 else []))
        listed = self._run(["xrandr", "--listmonitors"])
        if not listed.startswith(f"Monitors: {len(self.monitors)}"):
            raise Skip(f"Xorg's dummy driver did not light {len(self.monitors)} monitors: "
                       + listed.strip())

    def close(self):
        if self.game_proc and self.game_proc.poll() is None:
            self.game_proc.terminate()
            try:
                self.game_proc.wait(5)
            except subprocess.TimeoutExpired:
                self.game_proc.kill()
        for proc in reversed(self.procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for proc in reversed(self.procs):
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
        if getattr(self, "bus_pid", 0):
            try:
                os.kill(self.bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            self.bus_pid = 0
        shutil.rmtree(self.scratch, ignore_errors=True)

    def _run(self, argv, check=True):
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=60)
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(argv)}: {result.stderr.strip()}")
        return result.stdout

    # ---- the game

    def start_game(self, platform="xcb", **environment):
        """Starts the game on Qt's `platform` (None: the game's own choice),
        with the variables of `environment` set (LANG="de_DE.UTF-8")."""
        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_SCALE_FACTOR="1", QT_ENABLE_HIGHDPI_SCALING="0",
                   QT_ACCESSIBILITY="1", NO_AT_BRIDGE="0", **environment)
        if platform is not None:
            env["QT_QPA_PLATFORM"] = platform
        log = open(os.path.join(self.outdir, f"{self.name}-game.log"), "wb")
        self.game_proc = subprocess.Popen([self.game, *self.args], cwd=self.workdir, env=env,
                                          stdout=log, stderr=subprocess.STDOUT,
                                          stdin=subprocess.DEVNULL)
        import pyatspi
        self.pyatspi = pyatspi

        def application():
            self.alive()
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                try:
                    if app and app.get_process_id() == self.game_proc.pid:
                        return app
                except Exception:
                    continue
            return None

        self.app = wait_for("the game in the accessibility tree", application, 60, 0.2)
        return self.app

    def alive(self):
        if self.game_proc.poll() is not None:
            raise Failure(f"the game ended with status {self.game_proc.returncode}")

    def wait_exit(self, timeout=PATIENCE):
        wait_for("the game to end", lambda: self.game_proc.poll() is not None, timeout)
        return self.game_proc.returncode

    def end_with(self, keys, why):
        """Presses KEYS and expects the game to end normally."""
        self.key(keys)
        status = self.wait_exit()
        if status != 0:
            raise Failure(f"the game ended with status {status} {why}")

    def shot(self, label):
        if "DISPLAY" not in self.env or not shutil.which("import"):
            return
        self.shots += 1
        path = os.path.join(self.outdir, f"{self.name}-{self.shots:02d}-{label}.png")
        subprocess.run(["import", "-window", "root", path], env=self.env,
                       capture_output=True, timeout=30)

    # ---- the accessibility tree

    def windows(self):
        """The game's top-level windows that are showing, by title."""
        pyatspi = self.pyatspi
        found = {}
        for i in range(self.app.childCount):
            child = self.app.getChildAtIndex(i)
            if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
                found[child.name] = child
        return found

    def window(self, title, timeout=PATIENCE):
        """Waits for the game's showing window whose title matches `title`."""
        pattern = re.compile(title)

        def find():
            self.alive()
            for name, acc in self.windows().items():
                if pattern.fullmatch(name or ""):
                    return acc
            return None

        return wait_for(f'the window "{title}"', find, timeout)

    def no_window(self, title, timeout=PATIENCE):
        pattern = re.compile(title)
        wait_for(f'the window "{title}" to close', lambda: not any(
            pattern.fullmatch(name or "") for name in self.windows()), timeout)

    def controls(self, root, role=None, name=None, description=None, showing=None,
                 deep=False):
        """Every descendant of `root` with the role, name and description given.
        The parts of lists, drop-down lists, menus and scroll bars below the
        root are looked at only when `deep`."""
        pyatspi = self.pyatspi
        found = []

        def walk(acc):
            for i in range(acc.childCount):
                child = acc.getChildAtIndex(i)
                if child is None:
                    continue
                if ((role is None or child.getRoleName() == role)
                        and (name is None or child.name == name)
                        and (description is None or child.description == description)
                        and (showing is None or child.getState().contains(
                            pyatspi.STATE_SHOWING) == showing)):
                    found.append(child)
                if deep or child.getRoleName() not in _LEAVES:
                    walk(child)

        walk(root)
        return found

    def control(self, root, role, name=None, description=None, index=0, showing=None):
        """The control of `root` with the role and name (or description) given;
        with neither, the `index`th of that role in the tree's order."""
        found = self.controls(root, role, name, description, showing)
        if len(found) <= index:
            raise Failure(f"no {role} named {name!r} described {description!r} "
                          f"(#{index}) in {root.name!r}")
        return found[index]

    def pictures(self, root, who):
        """The showing pictures of `root` that show `who` (by name or tooltip)."""
        return [acc for acc in self.controls(root, showing=True)
                if acc.getRoleName() in ("image", "filler", "icon")
                and who in (acc.name, acc.description)]

    def picture(self, root, who):
        found = self.pictures(root, who)
        if not found:
            raise Failure(f"no picture of {who} showing in {root.name!r}")
        return found[0]

    def has(self, acc, state):
        return acc.getState().contains(getattr(self.pyatspi, "STATE_" + state.upper()))

    def value(self, acc):
        return acc.queryValue().currentValue

    def text(self, acc):
        t = acc.queryText()
        return t.getText(0, t.characterCount)

    def chosen(self, combo):
        """The text a drop-down list shows: its text, else (older builds) its name."""
        try:
            return self.text(combo)
        except NotImplementedError:
            return combo.name

    def extents(self, acc):
        e = acc.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def centre(self, acc):
        x, y, w, h = self.extents(acc)
        if w <= 0 or h <= 0:
            raise Failure(f"{acc.getRoleName()} {acc.name!r} has no place on the screen")
        return x + w // 2, y + h // 2

    def in_sight(self, acc, frame):
        """Whether the control lies inside its window's frame and is showing."""
        if not self.has(acc, "showing"):
            return False
        x, y, w, h = self.extents(acc)
        fx, fy, fw, fh = self.extents(frame)
        return w > 0 and h > 0 and x >= fx and y >= fy and x + w <= fx + fw and y + h <= fy + fh

    # ---- the X server's view: the active window

    def active_title(self):
        out = self._run(["xdotool", "getactivewindow", "getwindowname"], check=False)
        return out.strip()

    def wait_active(self, title, timeout=PATIENCE):
        """Waits until the window manager's active window is titled `title`,
        and the game's window of that title says it is active."""
        pattern = re.compile(title)

        def active():
            self.alive()
            if not pattern.fullmatch(self.active_title()):
                return None
            for name, acc in self.windows().items():
                if pattern.fullmatch(name or "") and self.has(acc, "active"):
                    return acc
            return None

        try:
            return wait_for(f'"{title}" to be the active window', active, timeout)
        except Failure as fault:
            game = {name: self.has(acc, "active") for name, acc in self.windows().items()}
            raise Failure(f'{fault}: the window manager\'s is "{self.active_title()}", '
                          f"the game's {game}") from fault

    # ---- real input through the X server

    def xdo(self, *args):
        self._run(["xdotool", *[str(a) for a in args]])

    def pointer(self):
        out = self._run(["xdotool", "getmouselocation", "--shell"])
        place = dict(line.split("=", 1) for line in out.split())
        return int(place["X"]), int(place["Y"])

    def move_pointer(self, x, y):
        # xdotool's --sync waits for a motion, which never comes when the
        # pointer is already there.
        if self.pointer() != (x, y):
            self.xdo("mousemove", "--sync", x, y)

    def move_to(self, acc, dx=0, dy=0):
        x, y = self.centre(acc)
        self.move_pointer(x + dx, y + dy)

    def click(self, acc, button=1):
        """Moves the pointer to the centre of `acc` and clicks. A click where
        the last one was is moved aside a little, so the two stay single
        clicks rather than a double-click."""
        x, y = self.centre(acc)
        if (x, y) == self.last_click:
            x += max(1, min(8, self.extents(acc)[2] // 4))
        self.move_pointer(x, y)
        self.xdo("click", button)
        self.last_click = (x, y)

    def click_arrow(self, combo):
        """Clicks the arrow of a drop-down list, which opens its list also
        where it has a text field."""
        x, y, w, h = self.extents(combo)
        self.click_at(x + w - 6, y + h // 2)

    def double_click(self, acc):
        self.move_to(acc)
        self.xdo("click", "--repeat", 2, "--delay", 60, 1)
        self.last_click = None

    def click_at(self, x, y, button=1):
        self.move_pointer(x, y)
        self.xdo("click", button)
        self.last_click = (x, y)

    def key(self, *keys):
        """Presses keys (xdotool names: Tab, Return, ctrl+space, alt+F4) in turn
        on the window that has the keyboard focus."""
        for k in keys:
            self.xdo("key", "--delay", 40, k)

    def type(self, text):
        self.xdo("type", "--delay", 60, text)


def main(run, *, name=None, args=(), screen="1280x1024", monitors=(), xinerama=False):
    """Runs `run(session)` on the game given as argv[1], in the working folder
    argv[2], with screenshots and the game's log going to argv[3]; the game
    gets `args`, on an X screen of size `screen`, or on `monitors` side by
    side, each (width, height, x, y), joined by RandR, or by Xinerama alone
    when `xinerama`."""
    game, workdir, outdir = sys.argv[1:4]
    os.makedirs(outdir, exist_ok=True)
    name = name or os.path.splitext(os.path.basename(sys.argv[0]))[0]
    try:
        with Session(game, workdir, outdir, name, args, screen, monitors, xinerama) as session:
            run(session)
    except Skip as reason:
        print(f"SKIPPED: {reason}")
        sys.exit(SKIP)
    except Failure as fault:
        where = traceback.extract_tb(fault.__traceback__)
        steps = " <- ".join(f"{f.name}:{f.lineno}" for f in reversed(where)
                            if os.path.basename(f.filename) != "desktop.py")
        print(f"FAILED: {fault} (at {steps})", file=sys.stderr)
        sys.exit(1)
    except Exception:
        traceback.print_exc()
        sys.exit(1)
    print(f"PASSED: {name}")


# ---- the game's own windows and steps, shared by the scripts

MAIN = r"Puckrush: By Dorvanel"
LOGIN = r"Login As"
ABOUT = r"About Dorvanel"
RESULT = r" ?You (Won|Lost)!!!"


def open_game(session):
    """Starts the game and waits for its main window to be active."""
    session.start_game()
    session.window(MAIN)
    return session.wait_active(MAIN)


def choose_in_menu(session, window, menu, entry):
    """Opens `menu` of `window`'s menu bar with the mouse and clicks `entry`."""
    bar = session.control(window, "menu bar")
    title = session.control(bar, "menu item", menu)
    session.click(title)
    item = wait_for(f"the menu entry {entry}", lambda: next(
        (i for i in session.controls(title, "menu item", entry, deep=True) if session.has(i, "showing")
         and session.extents(i)[2] > 0 and session.extents(i)[0] > 0), None))
    session.click(item)


def log_in(session, main, nickname="Ada", character="Pobbin"):
    """The login of a new player with the mouse: Login, a nickname, a
    character, Apply, Close. Leaves the main window active."""
    session.click(session.control(main, "push button", "Login"))
    login = session.wait_active(LOGIN)
    box = session.control(login, "text")
    wait_for("the nickname box's focus", lambda: session.has(box, "focused"))
    session.type(nickname)
    wait_for(f"the nickname {nickname}", lambda: session.text(box) == nickname)
    session.click(session.picture(login, character))
    session.click(session.control(login, "push button", "Apply"))
    close = wait_for("Close in Apply's place", lambda: next(
        iter(session.controls(login, "push button", "Close", showing=True)), None))
    session.click(close)
    session.no_window(LOGIN)
    session.wait_active(MAIN)
    wait_for("the Start button", lambda: session.controls(main, "push button", "Start",
                                                          showing=True))


def _pixels(session, x, y, w, h):
    out = session._run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}",
                        "-depth", "8", "txt:-"])
    found = {}
    for line in out.splitlines():
        m = re.match(r"(\d+),(\d+): \((\d+),(\d+),(\d+)", line)
        if m:
            px, py, r, g, b = map(int, m.groups())
            found[(px, py)] = (r, g, b)
    return found


def colours(session, box):
    """How many pixels of each colour the screen shows in box (x, y, w, h)."""
    counts = {}
    for rgb in _pixels(session, *box).values():
        counts[rgb] = counts.get(rgb, 0) + 1
    return counts


def rgb(bgr):
    """A colour of the game (0x00BBGGRR) as red, green, blue."""
    return bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF


def focused(session, root):
    """The control of root with the keyboard focus. A list marks its current
    entry focused even when the list is not; a drop-down list marks both itself
    and its text field: the list or the drop-down list counts."""
    for acc in session.controls(root):
        if not session.has(acc, "focused"):
            continue
        if acc.getRoleName() == "list item" and not session.has(acc.parent, "focused"):
            continue
        if acc.getRoleName() == "list item":
            return acc.parent
        return acc
    return None


def identity(session, acc):
    return None if acc is None else (acc.getRoleName(), acc.name, session.extents(acc))


def tab_to(session, root, what, test, presses=40, key="Tab"):
    """Presses Tab until the control with the keyboard focus passes test."""
    for _ in range(presses):
        acc = focused(session, root)
        if acc is not None and test(acc):
            return acc
        before = identity(session, acc)
        session.key(key)
        wait_for(f"{key} to move the focus", lambda: identity(
            session, focused(session, root)) not in (before, None), 10)
    raise Failure(f"{key} never reached {what}")
