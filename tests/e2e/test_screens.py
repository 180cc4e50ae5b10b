#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's windows on the player's screens, frames and title bars
included, as the window manager frames them:

  monitors  two monitors side by side (on Xorg's dummy driver: Xvfb lists
            none), the main window moved onto the second: the login dialog,
            the about box and the Records window open wholly on it, above
            the main window; the about box with the main window at either
            edge of it; the Records window, reopened after the main window
            moved to the first monitor, beside it there
  xinerama  the same two monitors as heads of one X screen joined by
            Xinerama alone (no RandR, so Qt sees one screen): the main window
            on the second head opens its options panel there, and the about
            box opens wholly on that head with the main window at either edge
  1280x720  the main window with its options panel open, the Records window
            (beside it, leaving it the activation) and the about box; then a
            match, and the Records window opened during it beside the main
            window, clear of the table, the match going on
  1366x768  the match and the Records window as on 1280x720
  1920x1080-150
            the same at --size 150; then the main window moved right, and
            the Records window, reopened, beside it again
  1024x600  the main window with its options panel (beside the column on so
            short a screen) wholly in sight, every control of the panel in
            reach; the Records window its buttons; during a match no side has
            room for the Records window, which lies over the table while the
            match is paused
  size300   --size 300 on 1280x720 is lowered to a size that fits, with one
            line on stderr

Usage: test_screens.py GAME WORKDIR OUTDIR CASE
"""
import os
import re
import sys

import desktop
from desktop import ABOUT, LOGIN, MAIN, Failure, choose_in_menu, wait_for

RECORDS = r"Records"


def xid(s, title):
    """The X id of the game's visible window titled `title`, or None."""
    found = s._run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                   check=False).split()
    return int(found[0]) if found else None


def frame(s, title):
    """The outer rectangle (x, y, width, height) of a window, its frame and
    title bar included, once the window manager has framed it; else None."""
    window = xid(s, title)
    if window is None:
        return None
    info = s._run(["xwininfo", "-id", str(window)], check=False)
    extents = s._run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], check=False)
    found = re.search(r"=\s*(\d+), (\d+), (\d+), (\d+)", extents)
    place = [re.search(rf"{key}:\s+(-?\d+)", info) for key in
             ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    if not found or not all(place):
        return None
    left, right, top, bottom = map(int, found.groups())
    x, y, w, h = (int(m.group(1)) for m in place)
    return x - left, y - top, w + left + right, h + top + bottom


def inside(rect, room):
    x, y, w, h = rect
    rx, ry, rw, rh = room
    return x >= rx and y >= ry and x + w <= rx + rw and y + h <= ry + rh


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def steady(s, title):
    """Waits for the frame of `title` to stand still (two reads alike) and
    returns it."""
    last = []

    def still():
        now = frame(s, title)
        same = now is not None and last and last[-1] == now
        last.append(now)
        return same and now

    return wait_for(f'"{title}" to stand still', still, poll=0.3)


def beside(rect, other):
    """Whether `rect` lies wholly on the left or the right of `other`."""
    x, _, w, _ = rect
    ox, _, ow, _ = other
    return x + w <= ox or x >= ox + ow


def whole(s, title, room):
    """Waits for the window `title` to be framed and wholly in `room`."""
    try:
        return wait_for(f'"{title}" wholly in {room}',
                        lambda: (f := frame(s, title)) and inside(f, room) and f)
    except Failure as fault:
        raise Failure(f"{fault}: its frame is at {frame(s, title)}") from fault


def transient_for(s, title):
    out = s._run(["xprop", "-id", str(xid(s, title)), "WM_TRANSIENT_FOR"], check=False)
    found = re.search(r"window id # (0x[0-9a-f]+)", out)
    return int(found.group(1), 16) if found else None


def above_main(s, title):
    if transient_for(s, title) != xid(s, MAIN):
        raise Failure(f'"{title}" is not kept above the main window '
                      f"(WM_TRANSIENT_FOR {transient_for(s, title)})")


def open_panel(s, main):
    choose_in_menu(s, main, "Options", "Options")
    free = s.control(main, "label", "Paddle Free")
    wait_for("the options panel", lambda: s.has(free, "showing"))


def login_about_records(s, main, room):
    """Logs in, then opens the about box (Help waits for a login) and the
    Records window
    and checks each is whole in `room` and kept above the main window."""
    s.click(s.control(main, "push button", "Login"))
    login = s.wait_active(LOGIN)
    whole(s, LOGIN, room)
    above_main(s, LOGIN)
    box = s.control(login, "text")
    wait_for("the nickname box's focus", lambda: s.has(box, "focused"))
    s.type("Ada")
    wait_for("the nickname", lambda: s.text(box) == "Ada")
    s.click(s.picture(login, "Pobbin"))
    s.click(s.control(login, "push button", "Apply"))
    close = wait_for("Close in Apply's place", lambda: next(
        iter(s.controls(login, "push button", "Close", showing=True)), None))
    s.click(close)
    s.no_window(LOGIN)
    s.wait_active(MAIN)

    choose_in_menu(s, main, "Help", "About")
    s.wait_active(ABOUT)
    whole(s, ABOUT, room)
    above_main(s, ABOUT)
    s.key("Return")
    s.no_window(ABOUT)
    s.wait_active(MAIN)

    s.key("ctrl+r")
    records = s.window(RECORDS)
    whole(s, RECORDS, room)
    above_main(s, RECORDS)
    # Framed by now, and left the activation where it was.
    if not re.fullmatch(MAIN, s.active_title()):
        raise Failure(f'the Records window took the activation: "{s.active_title()}" is active')
    return records


def monitors(s):
    main = desktop.open_game(s)
    first = (0, 0, 1920, 1080)
    second = (1920, 0, 1280, 720)
    s.xdo("windowmove", xid(s, MAIN), 2300, 60)
    whole(s, MAIN, second)
    login_about_records(s, main, second)
    close_records(s)

    # The about box with the main window at either edge of the second monitor.
    about_at_either_edge(s, main, second, 60)

    # Closed, the main window moved onto the first monitor: reopened beside it.
    s.xdo("windowmove", xid(s, MAIN), 1200, 200)
    whole(s, MAIN, first)
    s.key("ctrl+r")
    s.window(RECORDS)
    whole(s, RECORDS, first)
    f = steady(s, RECORDS)
    if not beside(f, frame(s, MAIN)):
        raise Failure(f"the Records window at {f} is not beside the main window at "
                      f"{frame(s, MAIN)}")
    s.shot("records-reopened")


def about_at_either_edge(s, main, monitor, y):
    """The about box wholly on `monitor` with the main window at its left
    edge, then at its right edge, `y` pixels down."""
    width = frame(s, MAIN)[2]
    for x in (monitor[0], monitor[0] + monitor[2] - width):
        s.xdo("windowmove", xid(s, MAIN), x, y)
        wait_for(f"the main window at x {x}", lambda: abs(frame(s, MAIN)[0] - x) < 10)
        steady(s, MAIN)
        choose_in_menu(s, main, "Help", "About")
        s.wait_active(ABOUT)
        whole(s, ABOUT, monitor)
        s.shot(f"about-{x}")
        s.key("Return")
        s.no_window(ABOUT)
        s.wait_active(MAIN)


def xinerama(s):
    main = desktop.open_game(s)
    second = (1920, 0, 1280, 720)
    s.xdo("windowmove", xid(s, MAIN), 2300, 200)
    wait_for("the main window on the second head", lambda: abs(frame(s, MAIN)[0] - 2300) < 10)
    steady(s, MAIN)
    open_panel(s, main)
    whole(s, MAIN, second)
    desktop.log_in(s, main)
    about_at_either_edge(s, main, second, 40)


def close_records(s):
    records = s.window(RECORDS)
    s.click(s.control(records, "push button", "Close"))
    s.no_window(RECORDS)


def pause_item(s, main):
    return next(iter(s.controls(main, "menu item", "Pause", deep=True)))


def records_in_match(s, main, room, roomy):
    """A match started, the Records window opened during it: beside the main
    window, clear of the table, the match going on where the screen has the
    room (`roomy`); else the match paused while it lies over the table."""
    s.click(s.control(main, "push button", "Start"))
    wait_for("the match under way", lambda: s.has(pause_item(s, main), "enabled"))
    s.key("ctrl+r")
    s.window(RECORDS)
    whole(s, RECORDS, room)
    f = steady(s, RECORDS)
    table = s.extents(s.controls(main, name="Air table")[0])
    paused = s.has(pause_item(s, main), "checked")
    s.shot("records-in-match")
    if roomy and (overlap(f, table) or not beside(f, frame(s, MAIN)) or paused):
        raise Failure(f"the Records window at {f} is not beside the main window at "
                      f"{frame(s, MAIN)} clear of the table at {table}, or the match paused "
                      f"({paused})")
    if overlap(f, table) and not wait_for("the pause under the Records window",
                                          lambda: s.has(pause_item(s, main), "checked")):
        raise Failure("unreachable")
    print(f"Records at {f}, the table at {table}, the match "
          f"{'paused' if s.has(pause_item(s, main), 'checked') else 'going on'}")
    close_records(s)
    s.click(s.control(main, "push button", "Stop"))


def long_matches(s):
    """Matches to 9 goals, so that one lasts while the windows are looked at."""
    config = os.path.join(s.scratch, "config", "puckrush")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "puckrush.conf"), "w") as f:
        f.write('[General]\ngames="9"\n')


def laptop(s, width, height, moved=None):
    room = (0, 0, width, height)
    long_matches(s)
    main = desktop.open_game(s)
    open_panel(s, main)
    whole(s, MAIN, room)
    # Every control of the open panel in reach, beside the column on a short screen.
    for role, name in (("label", "Background Colour"), ("label", "Paddle Colour"),
                       ("label", "Puck Colour"), ("combo box", "Background Colour"),
                       ("combo box", "Paddle Colour"), ("combo box", "Puck Colour"),
                       ("label", "Cheats"), ("check box", "Paddle Free"),
                       ("label", "Paddle Free")):
        control = s.control(main, role, name)
        if not (s.has(control, "showing") and inside(s.extents(control), room)):
            raise Failure(f"the panel's {role} {name} is out of reach at {s.extents(control)}")
    s.shot("panel")
    records = login_about_records(s, main, room)
    # A window cut to the screen scrolls, but its scroll bars lie over none
    # of its buttons.
    bars = [s.extents(bar) for bar in s.controls(records, "scroll bar", showing=True)]
    if height < 720 and not bars:
        raise Failure("the Records window, taller than the screen, does not scroll")
    for caption in ("Export…", "Forget…", "Close"):
        button = s.control(records, "push button", caption)
        bx, by, bw, bh = s.extents(button)
        if not (s.has(button, "showing") and inside((bx, by, bw, bh), room)):
            raise Failure(f"the Records window's {caption} is out of reach at {bx, by, bw, bh}")
        for bar in bars:
            if overlap((bx, by, bw, bh), bar):
                raise Failure(f"the Records window's {caption} at {bx, by, bw, bh} "
                              f"lies under a scroll bar at {bar}")
    s.shot("records-beside")
    close_records(s)
    records_in_match(s, main, room, roomy=width >= 1280)
    if moved:
        # Closed, the main window moved: reopened beside it.
        s.xdo("windowmove", xid(s, MAIN), *moved)
        wait_for("the main window moved", lambda: abs(frame(s, MAIN)[0] - moved[0]) < 10)
        steady(s, MAIN)
        s.key("ctrl+r")
        s.window(RECORDS)
        whole(s, RECORDS, room)
        f = steady(s, RECORDS)
        if not beside(f, frame(s, MAIN)):
            raise Failure(f"the Records window at {f} is not beside the main window at "
                          f"{frame(s, MAIN)}")
        s.shot("records-reopened")


def size300(s):
    main = desktop.open_game(s)
    whole(s, MAIN, (0, 0, 1280, 720))
    open_panel(s, main)
    whole(s, MAIN, (0, 0, 1280, 720))
    with open(os.path.join(s.outdir, f"{s.name}-game.log"), errors="replace") as log:
        lines = [line for line in log if "does not fit this screen" in line]
    if len(lines) != 1 or "the asked size 300%" not in lines[0]:
        raise Failure(f"expected one line on the lowered size, found {lines}")


CASES = {
    "monitors": (monitors, ((1920, 1080, 0, 0), (1280, 720, 1920, 0)), ()),
    "xinerama": (xinerama, ((1920, 1080, 0, 0), (1280, 720, 1920, 0)), ()),
    "1280x720": (lambda s: laptop(s, 1280, 720), "1280x720", ()),
    "1366x768": (lambda s: laptop(s, 1366, 768), "1366x768", ()),
    "1920x1080-150": (lambda s: laptop(s, 1920, 1080, moved=(1200, 100)), "1920x1080",
                      ("--size", "150")),
    "1024x600": (lambda s: laptop(s, 1024, 600), "1024x600", ()),
    "size300": (size300, "1280x720", ("--size", "300")),
}

if __name__ == "__main__":
    case = sys.argv[4]
    run, screen, args = CASES[case]
    # A screen is "WxH" on Xvfb, or monitors (width, height, x, y) on Xorg.
    where = {"monitors": screen} if isinstance(screen, tuple) else {"screen": screen}
    if case == "xinerama":
        where["xinerama"] = True
    desktop.main(run, name=f"screens-{case}", args=args, **where)
