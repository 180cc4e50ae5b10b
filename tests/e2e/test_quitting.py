#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Ending the game from outside, during a match: SIGTERM, SIGINT and SIGHUP
end it as Exit does (the match recorded as stopped, the settings saved, the
records file closed); the about box destroyed by another program (as
`xdotool windowclose` does, without the window manager) leaves the main
window as OK does; the main window destroyed so ends the game as Exit does.

Usage: test_quitting.py GAME WORKDIR OUTDIR
"""
import os
import shutil
import signal
import sqlite3

import desktop
from desktop import ABOUT, MAIN, Failure, wait_for


def paths(s):
    data = os.path.join(s.scratch, "data", "puckrush")
    return (os.path.join(s.scratch, "config", "puckrush", "puckrush.conf"),
            os.path.join(data, "records.sqlite"))


def results(s):
    """The result column of every recorded match, oldest first."""
    _, records = paths(s)
    if not os.path.exists(records):
        return []
    # A connection that may write: closing it takes its write-ahead log away.
    db = sqlite3.connect(records)
    try:
        return [row[0] for row in db.execute("SELECT result FROM matches ORDER BY id")]
    finally:
        db.close()


def button(s, main, caption):
    return s.control(main, "push button", caption)


def showing(s, root, role, name):
    """Whether `root` shows that control: a hidden one is out of the tree."""
    return bool(s.controls(root, role, name, showing=True))


def match_in_play(s):
    """A new game with nothing remembered: login, then Start."""
    shutil.rmtree(os.path.join(s.scratch, "config", "puckrush"), ignore_errors=True)
    main = desktop.open_game(s)
    desktop.log_in(s, main)
    s.click(button(s, main, "Start"))
    wait_for("the match", lambda: showing(s, main, "push button", "Stop")
             and s.has(the_table(s, main), "enabled"))
    return main


def the_table(s, main):
    """The table: the largest picture, smaller than the window's client area."""
    width = s.extents(main)[2]
    return max((acc for acc in s.controls(main, showing=True)
                if acc.getRoleName() in ("canvas", "filler", "image")
                and s.extents(acc)[2] < width - 50),
               key=lambda acc: s.extents(acc)[2] * s.extents(acc)[3])


def x_window(s, title):
    ids = s._run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"]).split()
    if not ids:
        raise Failure(f'no X window "{title}"')
    return ids[0]


def expect_ended_as_by_exit(s, why, recorded):
    """The game ended with status 0, one more match recorded as stopped, the
    nickname saved, and the records file closed (no write-ahead log left)."""
    status = s.wait_exit()
    if status != 0:
        raise Failure(f"the game ended with status {status} {why}")
    conf, records = paths(s)
    left = [end for end in ("-wal", "-shm") if os.path.exists(records + end)]
    if left:
        raise Failure(f"the records file was left open {why}: {left}")
    now = results(s)
    if now != recorded + ["stopped"]:
        raise Failure(f"the records hold {now} {why}, not {recorded + ['stopped']}")
    with open(conf) as f:
        if 'nickname="Ada"' not in f.read().splitlines():
            raise Failure(f"the settings were not saved {why}")
    return now


def run(s):
    recorded = []
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        match_in_play(s)
        s.game_proc.send_signal(number)
        recorded = expect_ended_as_by_exit(s, f"after {number.name}", recorded)
        print(f"{number.name}: ended as by Exit")

    main = match_in_play(s)
    desktop.choose_in_menu(s, main, "Help", "About")
    s.wait_active(ABOUT)
    s.xdo("windowclose", x_window(s, "About Dorvanel"))
    s.no_window(ABOUT)
    table = the_table(s, main)
    wait_for("the state OK leaves after the about box was destroyed",
             lambda: showing(s, main, "push button", "Start")
             and not showing(s, main, "push button", "Stop") and not s.has(table, "enabled"))
    recorded.append("stopped")  # the about box halts the match
    if results(s) != recorded:
        raise Failure(f"the records hold {results(s)}, not {recorded}")
    print("the about box destroyed: the state OK leaves")

    s.click(button(s, main, "Start"))
    wait_for("the match", lambda: showing(s, main, "push button", "Stop"))
    s.xdo("windowclose", x_window(s, "Puckrush: By Dorvanel"))
    expect_ended_as_by_exit(s, "when its window was destroyed", recorded)
    print("the main window destroyed: ended as by Exit")


if __name__ == "__main__":
    desktop.main(run)
