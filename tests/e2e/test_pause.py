#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pause on a real X server, by P, by the Options menu and by minimising the
main window; P and a click on the table play on. While paused the table's
pixels stay exactly as they were (the puck where it stood) whatever the
pointer does over it; after a resume the puck moves again, and the pointer
is back on the paddle, which has not moved.

The puck is made green through the settings file, so it is told apart from
the table and the paddles on the screen.

Usage: test_pause.py GAME WORKDIR OUTDIR
"""
import os
import time

import desktop
from desktop import MAIN, Failure, wait_for
from test_pointer import Table, paddle_centre

GREEN = lambda rgb: rgb[1] > 90 and rgb[1] > rgb[0] + 40 and rgb[1] > rgb[2] + 40
# How long a paused table is watched: some thirty ticks.
WATCH = 0.5


def table_pixels(s, table):
    return desktop._pixels(s, table.x, table.y, table.w, table.h)


def puck(pixels):
    """The centre of the green pixels, or None where too few show (the puck
    under the card that says the game is paused)."""
    green = [p for p, rgb in pixels.items() if GREEN(rgb)]
    if len(green) < 40:
        return None
    return (round(sum(p[0] for p in green) / len(green), 1),
            round(sum(p[1] for p in green) / len(green), 1))


def pause_item(s, main):
    found = [item for item in s.controls(main, "menu item", "Pause", deep=True)]
    if not found:
        raise Failure("no Pause item in the menus")
    return found[0]


def paused(s, main):
    return s.has(pause_item(s, main), "checked")


def puck_moves(s, table):
    first = puck(table_pixels(s, table))
    return wait_for("the puck to move", lambda: (now := puck(table_pixels(s, table)))
                    and first and now != first and now, timeout=10)


def held(s, main, table, pointer_path, why):
    """Waits for the pause, then watches the table while the pointer goes
    along `pointer_path`: every read shows the same pixels, the puck among
    them. Returns the puck's place, or None when the card hides it."""
    wait_for(f"the pause ({why})", lambda: paused(s, main))
    # The frame that shows the pause is drawn at once; a read that matches
    # the next one is the paused table.
    still = wait_for("the paused table", lambda: (a := table_pixels(s, table)) == table_pixels(
        s, table) and a)
    place = puck(still)
    until = time.monotonic() + WATCH
    step = 0
    while time.monotonic() < until or step < len(pointer_path):
        if step < len(pointer_path):
            s.move_pointer(*pointer_path[step])
            step += 1
        now = table_pixels(s, table)
        if now != still:
            changed = sum(1 for p, rgb in now.items() if still.get(p) != rgb)
            raise Failure(f"{changed} pixels of the paused table changed ({why}); the puck "
                          f"from {place} to {puck(now)}")
    if not paused(s, main):
        raise Failure(f"the pause ended by itself ({why})")
    return place


def run(s):
    config = os.path.join(s.scratch, "config", "puckrush")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "puckrush.conf"), "w") as f:
        f.write('[General]\npuck="Green"\ngames="9"\n')
    main = desktop.open_game(s)
    win = int(s._run(["xdotool", "getactivewindow"]).strip())
    item = pause_item(s, main)
    if s.has(item, "enabled"):
        raise Failure("Pause is enabled before a match")
    desktop.log_in(s, main)
    table = Table(s, win)
    s.click(s.control(main, "push button", "Start"))
    wait_for("Stop shown", lambda: s.controls(main, "push button", "Stop", showing=True))
    wait_for("Pause enabled in play", lambda: s.has(pause_item(s, main), "enabled"))
    grip = table.at(0.5, 0.8)
    s.move_pointer(*grip)
    wait_for("the paddle under the pointer", lambda: paddle_centre(s, *grip))
    puck_moves(s, table)

    wander = [table.at(0.2, 0.3), table.at(0.8, 0.6), table.at(0.3, 0.9), table.at(0.7, 0.2)]

    # P, with the puck in sight (the card in the middle of the table may hide it).
    for attempt in range(10):
        s.key("p")
        place = held(s, main, table, wander, "P")
        if place:
            break
        s.key("p")
        wait_for("the pause to end", lambda: not paused(s, main))
        puck_moves(s, table)
    else:
        raise Failure("the puck was under the card at every pause")
    s.shot("paused")
    print(f"paused by P with the puck at {place}")

    # P again: play goes on, from the pointer put back on the unmoved paddle.
    s.key("p")
    wait_for("the pause to end by P", lambda: not paused(s, main))
    x, y = s.pointer()
    if abs(x - grip[0]) > 1 or abs(y - grip[1]) > 1:
        raise Failure(f"the pointer is at {(x, y)}, not back on the paddle at {grip}")
    centre = paddle_centre(s, *grip)
    if not centre or abs(centre[0] - grip[0] - 0.5) > 1.5 or abs(centre[1] - grip[1] - 0.5) > 1.5:
        raise Failure(f"the paddle moved in the pause: its centre is at {centre}, not {grip}")
    puck_moves(s, table)

    # The Options menu's item; a click on the table plays on.
    desktop.choose_in_menu(s, main, "Options", "Pause")
    held(s, main, table, wander[:2], "the menu item")
    s.click_at(*table.at(0.5, 0.5))
    wait_for("the pause to end by a click", lambda: not paused(s, main))
    puck_moves(s, table)

    # Minimised, the game pauses; brought back, it stays paused until P.
    s.xdo("windowminimize", "--sync", win)
    wait_for("the pause on minimising", lambda: paused(s, main))
    s.xdo("windowactivate", "--sync", win)
    s.wait_active(MAIN)
    held(s, main, table, wander[2:], "minimised and back")
    s.shot("back-from-minimised")
    s.key("p")
    wait_for("the pause to end after the minimise", lambda: not paused(s, main))
    puck_moves(s, table)

    # Stop while paused ends the match and the pause; F9 ends the game.
    s.key("p")
    wait_for("a last pause", lambda: paused(s, main))
    s.click(s.control(main, "push button", "Stop"))
    wait_for("Pause off and greyed after Stop",
             lambda: not paused(s, main) and not s.has(pause_item(s, main), "enabled"))
    s.end_with("F9", "after Stop")


if __name__ == "__main__":
    desktop.main(run)
