# SPDX-License-Identifier: GPL-3.0-or-later
"""The game beside a Wayland compositor: Weston, running in a window of the
private X server, as XWayland runs beside a Wayland session.

With both an X server and a Wayland display in reach and no platform chosen,
the game runs on X, also where Qt itself would choose Wayland. Run natively on
Wayland (QT_QPA_PLATFORM=wayland) it still plays every road: login, the about
box, a match to a won result window, and F9 typed there ends the game with
status 0, as on X.

A Wayland client takes no input from X tools, and Weston places windows where
it likes and tells no one: the buttons, check boxes and menu entries are
pressed through their accessibility actions, and the paddle is moved by the
X pointer over Weston's window, which Weston hands on as its own pointer, to a
place on the table found in a screenshot of Weston's output.
"""

import glob
import os
import re
import shutil
import time

import desktop
from desktop import ABOUT, LOGIN, MAIN, RESULT, Failure, Skip, wait_for

SOCKET = "puckrush-wayland"
OUTPUT = (1024, 900)  # Weston's output, in pixels
# Twips, 15 to a pixel at 100%: the table's place in the main window's client
# area, and the paddle's place on it from which the served puck ends in the
# computer's goal whenever the paddle gets there in the first seconds
# (puckrush-trace, the opponent Tobbo).
TABLE = (480, 120)
HOLD = (450, 5400)
# The main window's background by design ("Light Yellow"), found nowhere else
# on Weston's output while a match is played.
BACKGROUND = (255, 255, 128)
MATCHES = 8  # a lost match is played again, up to this many in all


def start_weston(s):
    if not shutil.which("weston"):
        raise Skip("weston is not installed")
    if not glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"):
        raise Skip("Qt's Wayland plugin (qt6-wayland) is not installed")
    config = os.path.join(s.scratch, "weston.ini")
    with open(config, "w") as f:
        f.write("[core]\nidle-time=0\n[shell]\nbackground-color=0xff203040\n"
                "panel-position=none\nlocking=false\nanimation=none\n"
                "close-animation=none\nstartup-animation=none\nfocus-animation=none\n")
    s._spawn(["weston", "--backend=x11-backend.so", "--use-pixman",
              f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}", f"--socket={SOCKET}",
              f"--config={config}"], "weston.log")
    socket = os.path.join(s.env["XDG_RUNTIME_DIR"], SOCKET)
    try:
        wait_for("Weston's socket", lambda: os.path.exists(socket), 30)
    except Failure as error:
        raise Skip(f"{error}: {s._log('weston.log')[-300:]}")

    def window():
        out = s._run(["xwininfo", "-name", "Weston Compositor - screen0"], check=False)
        found = re.search(r"Window id: (0x[0-9a-f]+)", out)
        return found and found.group(1)

    return wait_for("Weston's window", window, 30)


def press(s, acc, names=("Press", "Toggle", "Click")):
    """Runs the control's accessibility action of the first of `names` it has."""
    action = acc.queryAction()
    offered = [action.getName(i) for i in range(action.nActions)]
    for name in names:
        if name in offered:
            action.doAction(offered.index(name))
            return
    raise Failure(f"{acc.getRoleName()} {acc.name!r} offers only {offered}")


def menu_entry(s, window, menu, entry):
    bar = s.control(window, "menu bar")
    title = s.control(bar, "menu item", menu)
    found = [i for i in s.controls(title, "menu item", entry, deep=True)]
    if not found:
        raise Failure(f"no entry {entry} in the menu {menu}")
    return found[0]


def button(s, window, name):
    return s.control(window, "push button", name)


def screenshot(s, wid):
    """Weston's output as rows of (red, green, blue) bytes, with its width."""
    import subprocess
    data = subprocess.run(["import", "-window", wid, "-depth", "8", "ppm:-"], env=s.env,
                          capture_output=True, timeout=60).stdout
    fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    if not fields:
        raise Failure("no screenshot of Weston's output")
    width, height = int(fields.group(1)), int(fields.group(2))
    return data[fields.end():], width, height


def client_origin(s, wid):
    """The top-left corner of the main window's client area on Weston's
    output: the first row and column of its background colour."""
    pixels, width, height = screenshot(s, wid)
    colour = bytes(BACKGROUND)
    left = top = None
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        x = 0
        while True:
            at = row.find(colour, x)
            if at < 0:
                break
            if at % 3 == 0:
                if top is None:
                    top = y
                left = at // 3 if left is None else min(left, at // 3)
                break
            x = at + 1
    if top is None:
        raise Failure("the main window is not on Weston's output")
    return left, top


def sweep(s, wid, table_x, table_y):
    """The pointer swept over the lower half of the table until someone
    scores: a rally the hold left going."""
    deadline = time.monotonic() + 90
    step = 0
    while True:
        for name, acc in s.windows().items():
            if re.fullmatch(RESULT, name or ""):
                return acc
        if time.monotonic() > deadline:
            raise Failure("no result window after two minutes of play")
        s.xdo("mousemove", "--window", wid, table_x + (step * 37) % 230,
              table_y + 190 + (step * 23) % 190)
        step += 1
        time.sleep(0.05)


def default_is_x(s):
    """A Wayland display and an X server, no platform chosen, and a session
    in which Qt itself would choose Wayland: the game's window is on X."""
    s.start_game(platform=None, WAYLAND_DISPLAY=SOCKET, XDG_SESSION_TYPE="wayland",
                 XDG_CURRENT_DESKTOP="KDE")
    main = s.window(MAIN)
    wait_for("the main window on the X server", lambda: s._run(
        ["xdotool", "search", "--onlyvisible", "--name", "^Puckrush: By Dorvanel$"],
        check=False).strip())
    press(s, menu_entry(s, main, "File", "Exit"))
    status = s.wait_exit()
    if status != 0:
        raise Failure(f"the game on X ended with status {status}")
    print("no platform chosen: the game ran on X")


def native_road(s, wid):
    """Login, the about box, matches until one is won, Exit."""
    s.start_game(platform="wayland", WAYLAND_DISPLAY=SOCKET)
    main = s.window(MAIN)

    # The stored login: the dialog opens with the name and the character.
    press(s, button(s, main, "Login"))
    login = s.window(LOGIN)
    box = s.control(login, "text")
    wait_for("the stored nickname", lambda: s.text(box) == "Ada")
    press(s, button(s, login, "Apply"))
    close = wait_for("Close in Apply's place", lambda: next(
        iter(s.controls(login, "push button", "Close", showing=True)), None))
    press(s, close)
    s.no_window(LOGIN)
    start = wait_for("the Start button", lambda: next(
        iter(s.controls(main, "push button", "Start", showing=True)), None))
    print("logged in")

    # The about box opens above the main window and OK closes it.
    press(s, menu_entry(s, main, "Help", "About"))
    about = s.window(ABOUT)
    press(s, button(s, about, "OK"))
    s.no_window(ABOUT)
    print("about box opened and closed")

    for match in range(1, MATCHES + 1):
        wait_for("Start enabled", lambda: s.has(start, "showing") and s.has(start, "enabled"))
        press(s, start)
        wait_for("the match under way", lambda: not s.has(start, "showing"))
        left, top = client_origin(s, wid)
        x = left + (TABLE[0] + HOLD[0]) // 15
        y = top + (TABLE[1] + HOLD[1]) // 15
        # Off the table first, so the hold is a move Weston hands on.
        s.xdo("mousemove", "--window", wid, 2, 2)
        s.xdo("mousemove", "--window", wid, x, y)
        try:
            result = s.window(RESULT, 20)
        except Failure:
            result = sweep(s, wid, left + TABLE[0] // 15, top + TABLE[1] // 15)
        won = "Won" in result.name
        print(f"match {match}: {result.name.strip()}")
        if won:
            break
        press(s, button(s, result, "Close"))
        s.no_window(RESULT)
    else:
        raise Failure(f"no match of {MATCHES} was won")

    # F9 typed in the result window, which is modal to the main window here,
    # ends the game as on X: the key goes through Weston's window.
    wait_for("the result window active", lambda: s.has(result, "active"))
    s.xdo("windowfocus", "--sync", wid)
    s.xdo("key", "F9")
    status = s.wait_exit()
    if status != 0:
        raise Failure(f"the game on Wayland ended with status {status}")
    print("natively on Wayland: a won match, and F9 from its result window with status 0")


def run(s):
    wid = start_weston(s)
    conf = os.path.join(s.env["XDG_CONFIG_HOME"], "puckrush")
    os.makedirs(conf, exist_ok=True)
    with open(os.path.join(conf, "puckrush.conf"), "w") as f:
        f.write('[General]\nnickname="Ada"\npick="Pobbin"\nopponent="Tobbo"\ngames="1"\n')
    default_is_x(s)
    native_road(s, wid)


if __name__ == "__main__":
    desktop.main(run)
