#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The paddle by the keyboard on a real X server. With the pointer resting on
the live table (the game reading it, not following its motion events), the
arrow keys and W A S D held through XTest drive the player's paddle away from
the pointer to each edge it may reach: the table's sides, the centre line and
the bottom. The pointer stays where it was, and the paddle where the keys left
it.

A finger on the table is not driven here: XTest makes no touch events, and
Xvfb has no touch device; the window tests send Qt's touch events instead.

Usage: test_paddle_keys.py GAME WORKDIR OUTDIR
"""
import desktop
from desktop import Failure, wait_for
from test_pointer import Table, paddle_centre

TWIPS_PER_PIXEL = 15  # at 100%
GRIP = 120            # the paddle's grip, in twips from its corner
CENTRE = 127.5        # its centre


def paddle_at(s, table, x, y):
    """The paddle's centre within a pixel and a half of screen point (x, y)."""
    found = paddle_centre(s, round(x), round(y))
    return found and abs(found[0] - x) <= 1.5 and abs(found[1] - y) <= 1.5 and found


def run(s):
    main = desktop.open_game(s)
    win = int(s._run(["xdotool", "getactivewindow"]).strip())
    desktop.log_in(s, main)
    table = Table(s, win)
    s.click(s.control(main, "push button", "Start"))
    stop = s.control(main, "push button", "Stop")
    wait_for("Stop shown", lambda: s.has(stop, "showing"))

    spot = table.at(0.5, 0.8)
    s.move_pointer(*spot)
    wait_for("the paddle under the pointer", lambda: paddle_at(
        s, table, spot[0] + 0.5, spot[1] + 0.5), timeout=10)
    pointer = s.pointer()

    # Each key held until the paddle stands against the edge it leads to.
    left = table.x + CENTRE / TWIPS_PER_PIXEL
    right = table.x + (3495 - 255 + CENTRE) / TWIPS_PER_PIXEL
    centre_line = table.y + (2880 + CENTRE) / TWIPS_PER_PIXEL
    bottom = table.y + (5775 - 255 + CENTRE) / TWIPS_PER_PIXEL
    y = spot[1] + 0.5
    for key, where, x_, y_ in [("Left", "the left side", left, y),
                               ("d", "the right side", right, y),
                               ("Up", "the centre line", right, centre_line),
                               ("s", "the bottom", right, bottom)]:
        s.xdo("keydown", key)
        try:
            reached = wait_for(f"{key} to drive the paddle to {where}",
                               lambda: paddle_at(s, table, x_, y_), timeout=15)
        finally:
            s.xdo("keyup", key)
        print(f"{key}: the paddle at {reached}")

    if s.pointer() != pointer:
        raise Failure(f"the keys moved the pointer from {pointer} to {s.pointer()}")
    if not paddle_at(s, table, right, bottom):
        raise Failure("the paddle went back toward the resting pointer")
    s.shot("keys")
    print("touch: not driven end to end (XTest makes no touch events and Xvfb has no "
          "touch device); the window tests cover it")


if __name__ == "__main__":
    desktop.main(run)
