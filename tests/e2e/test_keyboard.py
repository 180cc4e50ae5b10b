#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole match by the keyboard alone, heard as a screen reader hears it.

From a fresh start, with no mouse: Tab to Login and Space; a nickname, the
arrows to a pick and Space; Apply and Enter; an opponent and a match length
chosen in their lists; Start, after which the focus is on Stop. What a
screen reader gets through AT-SPI's events: P pauses and plays on, both
heard, the pause also on the table; the match of one goal runs to its end
(the arrow keys drive the player's paddle where the serve meets it), its goal and
its end heard; Escape
closes the result window with the focus on Start. Then Ctrl+R opens and
raises the Records window, whose ladder names every heading (the star
column's too), Export… writes the match through the file
dialog, the focus comes back to the Records window, Escape closes it and
Ctrl+Q ends the game.

Usage: test_keyboard.py GAME WORKDIR OUTDIR
"""
import os
import re

import desktop
from desktop import LOGIN, MAIN, RESULT, Failure, focused, tab_to, wait_for
from test_paddle_keys import CENTRE, TWIPS_PER_PIXEL
from test_pointer import Table, paddle_centre

RECORDS = r"Records"


class Listener:
    """What a screen reader hears: the names of notifications as they are
    renamed or show, from AT-SPI's event stream."""

    def __init__(self, s):
        from gi.repository import GLib
        self.s = s
        self.context = GLib.MainContext.default()
        self.heard = []
        registry = s.pyatspi.Registry
        for kind in ("object:state-changed:showing", "object:property-change:accessible-name"):
            registry.registerEventListener(self.event, kind)

    def event(self, event):
        try:
            if event.source.getRoleName() != "notification":
                return
            said = event.source.name
            if said and (not self.heard or self.heard[-1] != said):
                self.heard.append(said)
        except Exception:  # an object gone meanwhile
            pass

    def pump(self):
        while self.context.iteration(False):
            pass

    def hears(self, what, pattern, timeout=desktop.PATIENCE):
        rule = re.compile(pattern)

        def found():
            self.pump()
            self.s.alive()
            return next((said for said in self.heard if rule.fullmatch(said)), None)

        try:
            said = wait_for(f"{what} to be heard", found, timeout)
        except Failure as fault:
            raise Failure(f"{fault}; heard {self.heard}") from fault
        print(f"heard: {said}")
        self.heard.remove(said)
        return said


def focus_on(s, window, role, name):
    wait_for(f"the focus on the {role} {name}", lambda: (acc := focused(s, window)) is not None
             and acc.getRoleName() == role and acc.name == name, 10)


def log_in(s, main):
    tab_to(s, main, "Login", lambda acc: acc.name == "Login")
    s.key("space")
    login = s.wait_active(LOGIN)
    box = s.control(login, "text")
    wait_for("the nickname box's focus", lambda: s.has(box, "focused"))
    s.type("Kay")
    wait_for("the nickname", lambda: s.text(box) == "Kay")
    s.key("Tab")
    focus_on(s, login, "image", "Pobbin")
    s.key("Right", "Down", "Left")  # Wilfo, Satan below it, then Death
    focus_on(s, login, "image", "Death")
    s.shot("pick-focused")
    s.key("space")
    wait_for("Death in the player row", lambda: s.pictures(main, "Death"))
    tab_to(s, login, "Apply", lambda acc: acc.name == "Apply")
    s.key("space")
    close = s.control(login, "push button", "Close")
    wait_for("Close in Apply's place", lambda: s.has(close, "showing"))
    s.key("Return")
    s.no_window(LOGIN)
    s.wait_active(MAIN)


def choose(s, main):
    """Ruvik, the strongest opponent but three, and a match of one goal."""
    combo = tab_to(s, main, "the opponent list", lambda acc: acc.getRoleName() == "combo box"
                   and acc.description == "Select Your opponent")
    s.key("End")  # Yebb
    for _ in range(5):  # Wilfo, Uncle Rusko, Tobbo, Satan, Ruvik
        s.key("Up")
    wait_for("Ruvik chosen", lambda: s.chosen(combo) == "Ruvik", 10)
    games = tab_to(s, main, "the games list", lambda acc: acc.getRoleName() == "list")
    s.key("Home")
    wait_for("a match of one goal", lambda: s.has(games.getChildAtIndex(0), "selected"), 10)
    wait_for("the length shown", lambda: s.controls(main, "label", "1", showing=True), 10)


def corner_by_keys(s, main):
    """Drives the player's paddle by the arrow keys into the table's bottom
    left corner, where the serve (straight down the left side, slower at each
    end) meets it: a paddle left at its design place is never reached, and
    the computer's paddle keeps to its half, so no goal would ever fall."""
    win = int(s._run(["xdotool", "getactivewindow"]).strip())
    table = Table(s, win)
    left = table.x + CENTRE / TWIPS_PER_PIXEL
    bottom = table.y + (5775 - 255 + CENTRE) / TWIPS_PER_PIXEL
    for key, where, test in [
            ("Left", "the left side", lambda c: abs(c[0] - left) <= 1.5),
            ("Down", "the bottom left corner",
             lambda c: abs(c[0] - left) <= 1.5 and abs(c[1] - bottom) <= 1.5)]:
        s.xdo("keydown", key)
        try:
            wait_for(f"{key} to drive the paddle to {where}", lambda: (
                lambda c: c and test(c))(paddle_centre(s, round(left), round(bottom))), 15)
        finally:
            s.xdo("keyup", key)


def play(s, main, ears):
    tab_to(s, main, "Start", lambda acc: acc.name == "Start")
    s.key("space")
    focus_on(s, main, "push button", "Stop")
    s.key("p")
    ears.hears("the pause", r"Paused\. Press P or click the table to play on")
    if not s.controls(main, "canvas", description="Paused. Press P or click the table to play on"):
        raise Failure("the table does not say it is paused")
    s.key("p")
    ears.hears("playing on", r"Playing on\.")
    corner_by_keys(s, main)
    # A match of one goal, which ends with that goal; the end tells it again.
    ears.hears("the goal and the end of the match", r"(You|Ruvik) scored\. You \d, Ruvik \d\. "
               r"You (won|lost) the match, \d to \d\.", 120)
    s.wait_active(RESULT)
    s.key("Escape")
    s.no_window(RESULT)
    s.wait_active(MAIN)
    focus_on(s, main, "push button", "Start")


def export(s, main, out):
    s.key("ctrl+r")
    wait_for("the Records window", lambda: any(re.fullmatch(RECORDS, n or "")
                                               for n in s.windows()))
    s.wait_active(MAIN)  # opened beside, the game keeps the activation
    s.key("ctrl+r")
    records = s.wait_active(RECORDS)
    ladder = wait_for("the ladder", lambda: next(iter(s.controls(
        records, "table", "Opponents", showing=True)), None))
    headings = [acc.name for acc in s.controls(ladder, "table column header", deep=True)]
    if len(headings) != 8 or not all(headings):
        raise Failure(f"the ladder's headings, each with a name: {headings}")
    tab_to(s, records, "Export…", lambda acc: acc.name == "Export…")
    s.key("space")
    dialog = s.wait_active(r"Export records")
    field = wait_for("the file name field", lambda: next(
        (acc for acc in s.controls(dialog, "text", showing=True) if s.has(acc, "focused")), None))
    s.key("ctrl+a")
    s.type(out)
    wait_for("the path typed", lambda: s.text(field) == out)
    s.key("Return")
    s.no_window(r"Export records")
    s.wait_active(RECORDS)
    wait_for("the export written", lambda: s.controls(records, "label", showing=True) and any(
        "written to" in (acc.name or "") for acc in s.controls(records, "label", showing=True)))
    with open(out, encoding="utf-8") as f:
        rows = f.read().splitlines()
    if len(rows) != 2 or "Ruvik" not in rows[1]:
        raise Failure(f"the export holds {rows}")
    s.key("Escape")
    s.no_window(RECORDS)
    s.wait_active(MAIN)


def run(s):
    main = desktop.open_game(s)
    ears = Listener(s)
    log_in(s, main)
    choose(s, main)
    play(s, main, ears)
    s.shot("after-match")
    export(s, main, os.path.join(s.scratch, "kay.csv"))
    s.end_with("ctrl+q", "by Ctrl+Q after the match")


if __name__ == "__main__":
    desktop.main(run)
