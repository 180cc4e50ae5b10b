#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's windows on the player's screens, frames and title bars
included, as the window manager frames them:

  monitors  two monitors side by side (on Xorg's dummy driver: Xvfb lists
            none), the main window moved onto the second: the login dialog,
            the about box and the Records window open wholly on it, above
            the main window
  1280x720  the main window with its options panel open, the Records window
            (beside it, leaving it the activation) and the about box
  1024x600  the same; the main window, taller than the screen, keeps its
            title bar and menu bar in sight, the Records window its buttons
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
    second = (1920, 0, 1280, 720)
    s.xdo("windowmove", xid(s, MAIN), 2300, 60)
    whole(s, MAIN, second)
    login_about_records(s, main, second)


def laptop(s, width, height):
    room = (0, 0, width, height)
    main = desktop.open_game(s)
    open_panel(s, main)
    if height >= 720:
        whole(s, MAIN, room)
    else:
        # Taller than the screen: the title bar and the menu bar in sight.
        x, y, w, h = wait_for("the main window framed", lambda: frame(s, MAIN))
        bar = s.extents(s.control(main, "menu bar"))
        if y < 0 or bar[1] < 0 or bar[1] + bar[3] > height or x < 0 or x + w > width:
            raise Failure(f"the main window's frame {x, y, w, h} or menu bar {bar} is cut")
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
    "1280x720": (lambda s: laptop(s, 1280, 720), "1280x720", ()),
    "1024x600": (lambda s: laptop(s, 1024, 600), "1024x600", ()),
    "size300": (size300, "1280x720", ("--size", "300")),
}

if __name__ == "__main__":
    case = sys.argv[4]
    run, screen, args = CASES[case]
    # A screen is "WxH" on Xvfb, or monitors (width, height, x, y) on Xorg.
    where = {"monitors": screen} if isinstance(screen, tuple) else {"screen": screen}
    desktop.main(run, name=f"screens-{case}", args=args, **where)
