#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The pointer during play on a real X server: over the live table the game
takes the pointer's motion events off its window's selection and reads the
pointer instead; leaving the table, Stop, and a new size give the selection
back exactly. The paddle follows a pointer moved a thousand times a second,
with a button held too, and Stop's tooltip and the skill bar still answer the hovering pointer.

The core event mask is read from outside (xwininfo); what the game's own
connection selects through XInput 2 only that connection can read, so the
game publishes it on its window (PUCKRUSH_MOTION_READOUT) as the server
returns it.

Usage: test_pointer.py GAME WORKDIR OUTDIR
"""
import re

import desktop
from desktop import MAIN, Failure, colours, tab_to, wait_for

XI_MOTION = 1 << 6
CORE_MOTION = sum(1 << bit for bit in range(6, 14))  # PointerMotion .. ButtonMotion
RED = lambda rgb: rgb[0] > 150 and rgb[1] < 90 and rgb[2] < 90


def readout(s, win):
    out = s._run(["xprop", "-id", str(win), "_PUCKRUSH_MOTION"], check=False)
    m = re.search(r'= "(.*)"', out)
    if not m:
        return None
    fields = dict(part.split("=", 1) for part in m.group(1).split())
    xi = {}
    for mask in filter(None, fields["xi"].split(",")):
        device, bits = mask.split(":")
        xi[int(device)] = int(bits, 16)
    return {"core": int(fields["core"], 16), "xi": xi,
            "stops": int(fields["stops"]), "restores": int(fields["restores"])}


def motion_off(r):
    return r["core"] & CORE_MOTION == 0 and all(bits & XI_MOTION == 0 for bits in r["xi"].values())


def wanted_by_someone(s, win):
    """The core events any client selects on the window, read from outside."""
    out = s._run(["xwininfo", "-id", str(win), "-events"])
    m = re.search(r"Someone wants these events:\n((?:\s+\S.*\n)+?)(?:\S|\s*Do not)", out + "X")
    return set(m.group(1).split()) if m else set()


class Table:
    """Picture1's place on the screen at 100%: 3495 x 5775 twips at (480, 120)
    of the client area, below the 21-pixel menu bar."""

    def __init__(self, s, win):
        out = s._run(["xwininfo", "-id", str(win)])
        self.x = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", out).group(1)) + 32
        self.y = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", out).group(1)) + 21 + 8
        self.w, self.h = 233, 385

    def at(self, fx, fy):
        return self.x + int(self.w * fx), self.y + int(self.h * fy)


def paddle_centre(s, x, y):
    """The centre of the red pixels within 30 pixels of (x, y) on the screen."""
    pixels = desktop._pixels(s, x - 30, y - 30, 61, 61)
    red = [(px, py) for (px, py), rgb in pixels.items() if RED(rgb)]
    if len(red) < 40:
        return None
    return (x - 30 + sum(p[0] for p in red) / len(red), y - 30 + sum(p[1] for p in red) / len(red))


def sweep_to(s, start, end, steps=400):
    """Moves the pointer from start to end in `steps` moves a millisecond apart."""
    chain = []
    for i in range(steps + 1):
        x = round(start[0] + (end[0] - start[0]) * i / steps)
        y = round(start[1] + (end[1] - start[1]) * i / steps)
        chain += ["mousemove", str(x), str(y), "sleep", "0.001"]
    s.xdo(*chain)


def run(s):
    s.env["PUCKRUSH_MOTION_READOUT"] = "1"
    main = desktop.open_game(s)
    win = int(s._run(["xdotool", "getactivewindow"]).strip())
    desktop.log_in(s, main)
    table = Table(s, win)
    start = s.control(main, "push button", "Start")

    # The disabled table between matches: the events as Qt selected them.
    s.move_pointer(*table.at(0.5, 0.8))
    if readout(s, win) is not None:
        raise Failure("the selection changed over the disabled table")
    qt_core = wanted_by_someone(s, win)
    if "PointerMotion" not in qt_core:
        raise Failure(f"no PointerMotion selected to begin with: {sorted(qt_core)}")

    # Start, then onto the table: the motion events go.
    s.click(start)
    stop = wait_for("Stop shown", lambda: next(
        iter(s.controls(main, "push button", "Stop", showing=True)), None))
    s.move_pointer(*table.at(0.4, 0.7))
    off = wait_for("the motion events off", lambda: (r := readout(s, win)) and r["stops"] == 1
                   and motion_off(r) and r)
    print(f"over the table: {off}")
    wait_for("no motion wanted of the server",
             lambda: not {"PointerMotion", "ButtonMotion"} & wanted_by_someone(s, win))
    if wanted_by_someone(s, win) | {"PointerMotion", "ButtonMotion"} != qt_core | {
            "PointerMotion", "ButtonMotion"}:
        raise Failure("other core events changed with the motion events")

    # The paddle follows a 1000 Hz pointer, held below the centre line.
    here = table.at(0.4, 0.7)
    for fx, fy, clamped in [(0.2, 0.9, False), (0.8, 0.6, False), (0.5, 0.75, False),
                            (0.3, 0.2, True)]:
        there = table.at(fx, fy)
        sweep_to(s, here, there)
        here = there
        # The paddle's centre is 7.5 twips (half a pixel) right of and below
        # the pointer; above the centre line it stays on the line (Top 2880).
        want_y = table.y + (2880 + 127.5) / 15 if clamped else there[1] + 0.5
        wait_for(f"the paddle at the pointer {there}", lambda: (c := paddle_centre(
            s, there[0], round(want_y))) and abs(c[0] - there[0] - 0.5) <= 1.5
            and abs(c[1] - want_y) <= 1.5, timeout=10)
    # With a button held the press grabs the pointer for the game's window,
    # and the paddle follows just the same.
    s.xdo("mousedown", "1")
    for fx, fy in [(0.6, 0.85), (0.25, 0.65)]:
        there = table.at(fx, fy)
        sweep_to(s, here, there)
        here = there
        wait_for(f"the paddle at the pointer {there} with a button held", lambda: (
            c := paddle_centre(s, there[0], there[1])) and abs(c[0] - there[0] - 0.5) <= 1.5
            and abs(c[1] - there[1] - 0.5) <= 1.5, timeout=10)
    s.xdo("mouseup", "1")
    if readout(s, win)["stops"] != 1:
        raise Failure("the selection changed while the pointer stayed on the table")

    # Off the table onto Stop: the selection comes back exactly, and Stop's
    # tooltip shows for the resting pointer.
    s.move_to(stop)
    back = wait_for("the selection back", lambda: (r := readout(s, win)) and r["restores"] == 1 and r)
    print(f"off the table: {back}")
    if motion_off(back):
        raise Failure("the motion events did not come back")
    if back["core"] & ~CORE_MOTION != off["core"] or {
            d: b & ~XI_MOTION for d, b in back["xi"].items()} != off["xi"]:
        raise Failure(f"more than the motion bits changed: {off} against {back}")
    if wanted_by_someone(s, win) != qt_core:
        raise Failure("the core events did not come back as they were")
    wait_for("Stop's tooltip", lambda: any(
        name == "Stop's the Game" for name in s.windows()) or s.controls(
        s.app, "tool tip", "Stop's the Game", deep=True))

    # The skill bar answers the hovering pointer: its slider lights up.
    bar = s.control(main, "scroll bar")
    x, y, w, h = s.extents(bar)
    box = (x, y, w, h)
    s.move_pointer(*table.at(0.5, 0.8))
    wait_for("the motion events off again", lambda: readout(s, win)["stops"] == 2)
    cold = colours(s, box)
    s.move_pointer(x + w // 2, y + h // 2)
    wait_for("the selection back from the table", lambda: readout(s, win)["restores"] == 2)
    wait_for("the skill bar lit by the pointer", lambda: colours(s, box) != cold, timeout=5)

    # Stop by the keyboard with the pointer resting on the table: the
    # selection comes back; Start the same way: it goes again, unmoved.
    s.move_pointer(*table.at(0.6, 0.8))
    wait_for("the motion events off a third time", lambda: readout(s, win)["stops"] == 3)
    tab_to(s, main, "Stop", lambda acc: acc.name == "Stop")
    s.key("space")
    wait_for("Start after Stop", lambda: s.has(start, "showing"))
    wait_for("the selection back at Stop", lambda: readout(s, win)["restores"] == 3)
    tab_to(s, main, "Start", lambda acc: acc.name == "Start")
    s.key("space")
    wait_for("the motion events off under the resting pointer",
             lambda: (r := readout(s, win))["stops"] == 4 and motion_off(r))

    # A new size gives the selection back.
    s.key("ctrl+plus")
    wait_for("the selection back at the new size", lambda: readout(s, win)["restores"] == 4)
    s.key("ctrl+0")


if __name__ == "__main__":
    desktop.main(run)
