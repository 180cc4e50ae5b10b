#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's keys by real X input, from each of its windows: Ctrl+M switches
the cues and Ctrl+R opens the Records window from the main window, the login
dialog, the about box, a result window and the Records window, and the window
that had the activation keeps it; F9 and Ctrl+Q end the game from each of
them. F10 and Alt with a letter open the menus. Then the Records window by
the keyboard alone: Tab from the nickname to the ladder, the replays, Watch,
Export…, Forget… and Close (never the chart), the arrows down the ladder,
Escape and Close; "No matches yet" for a nickname without a match, shown as
soon as its login is accepted.

Usage: test_keys.py GAME WORKDIR OUTDIR
"""
import re

import desktop
from desktop import ABOUT, LOGIN, MAIN, RESULT, Failure, focused, wait_for
from test_windows import play_to_result

RECORDS = r"Records"


def cue_switch(s, main):
    found = s.controls(main, "menu item", "Sound Cues", deep=True)
    if not found:
        raise Failure("no Sound Cues item in the menus")
    return found[0]


def records_shown(s):
    return any(re.fullmatch(RECORDS, name or "") for name in s.windows())


def close_records(s):
    """Closes the Records window by its Close button, leaving the main window active."""
    if records_shown(s):
        s.click(s.control(s.window(RECORDS), "push button", "Close"))
        s.no_window(RECORDS)
    s.wait_active(MAIN)


def keys_keep(s, main, title):
    """Ctrl+M off and on, then Ctrl+R, from the active window `title`, which
    keeps the activation throughout."""
    switch = cue_switch(s, main)
    on = s.has(switch, "checked")
    s.key("ctrl+m")
    wait_for(f"Ctrl+M in {title} to switch the cues", lambda: s.has(switch, "checked") != on, 10)
    s.wait_active(title)
    s.key("ctrl+m")
    wait_for(f"Ctrl+M in {title} to switch them back", lambda: s.has(switch, "checked") == on, 10)
    s.key("ctrl+r")
    wait_for(f"Ctrl+R in {title} to open the Records window", lambda: records_shown(s), 10)
    s.wait_active(title)


def activate_records(s):
    window_id = s._run(["xdotool", "search", "--onlyvisible", "--name", f"^{RECORDS}$"]).split()[0]
    s.xdo("windowactivate", "--sync", window_id)
    return s.wait_active(RECORDS)


def menus(s, main):
    """F10 opens the first menu, Alt+O the Options menu."""
    s.key("F10")
    wait_for("F10 to open the File menu", lambda: any(
        s.has(item, "showing") for item in s.controls(main, "menu item", "Exit", deep=True)), 10)
    s.key("Escape", "Escape")
    s.wait_active(MAIN)
    s.key("alt+o")
    wait_for("Alt+O to open the Options menu", lambda: any(
        s.has(item, "showing") for item in s.controls(main, "menu item", "Records…", deep=True)),
        10)
    s.key("Escape", "Escape")
    s.wait_active(MAIN)


def every_window(s):
    """Ctrl+M and Ctrl+R from each window, then Ctrl+Q from a result window."""
    main = desktop.open_game(s)
    menus(s, main)
    keys_keep(s, main, MAIN)
    close_records(s)

    s.click(s.control(main, "push button", "Login"))
    s.wait_active(LOGIN)
    keys_keep(s, main, LOGIN)
    s.key("Escape")  # leaves as the title bar's close button does
    s.no_window(LOGIN)
    s.wait_active(MAIN)
    s.click(s.control(main, "push button", "Login"))
    login = s.wait_active(LOGIN)
    s.type("Ada")
    s.click(s.picture(login, "Pobbin"))
    s.click(s.control(login, "push button", "Apply"))
    s.key("Return")
    s.no_window(LOGIN)
    close_records(s)

    desktop.choose_in_menu(s, main, "Help", "About")
    s.wait_active(ABOUT)
    keys_keep(s, main, ABOUT)
    s.key("Return")
    s.no_window(ABOUT)
    close_records(s)

    s.key("ctrl+r")
    wait_for("the Records window", lambda: records_shown(s))
    activate_records(s)
    keys_keep(s, main, RECORDS)
    s.key("Escape")
    s.no_window(RECORDS)
    s.wait_active(MAIN)

    play_to_result(s, main)
    keys_keep(s, main, RESULT)
    s.end_with("ctrl+q", "by Ctrl+Q in the result window")


def exits(s):
    """F9 and Ctrl+Q from the login dialog, the about box and the Records
    window, each ending a run of its own with status 0."""
    for key, where in (("F9", LOGIN), ("ctrl+q", LOGIN), ("F9", ABOUT), ("ctrl+q", ABOUT),
                       ("F9", RECORDS), ("ctrl+q", RECORDS), ("F9", MAIN)):
        main = desktop.open_game(s)
        if where == LOGIN:
            s.click(s.control(main, "push button", "Login"))
        elif where == ABOUT:
            desktop.log_in(s, main)
            desktop.choose_in_menu(s, main, "Help", "About")
        elif where == RECORDS:
            s.key("ctrl+r")
            wait_for("the Records window", lambda: records_shown(s))
            activate_records(s)
        s.wait_active(where)
        s.end_with(key, f"by {key} in {where}")


def stop_of(s, records):
    """The control of the Records window with the keyboard focus, told by
    role and name: a cell of the ladder counts as the ladder."""
    acc = focused(s, records)
    if acc is None:
        return None
    if acc.getRoleName() == "table cell":
        return "table", acc.parent.name
    return acc.getRoleName(), acc.name


def records_by_keyboard(s):
    """Ada's match in the ladder, by keys only once the window is open."""
    main = desktop.open_game(s)  # Ada is remembered from the first run
    s.key("ctrl+r")
    wait_for("the Records window", lambda: records_shown(s))
    records = activate_records(s)
    combo = s.control(records, "combo box", "Player")
    wait_for("Ada shown", lambda: s.chosen(combo) == "Ada")
    if s.controls(records, "label", "No matches yet", showing=True):
        raise Failure("Ada's record says it has no match")
    chart = s.controls(records, "chart")
    if not chart or not chart[0].name:
        raise Failure("the chart is no chart with a name")

    # Ada's match keeps its replay: the list of replays and Watch take the focus too.
    order = [("combo box", "Player"), ("table", "Opponents"), ("combo box", "Replays"),
             ("push button", "Watch"), ("push button", "Export…"), ("push button", "Forget…"),
             ("push button", "Close"), ("combo box", "Player")]
    first = wait_for("a control with the focus", lambda: stop_of(s, records))
    if first != order[0]:
        desktop.tab_to(s, records, "the nickname", lambda acc: acc.getRoleName() == "combo box")
    for expected in order[1:]:
        s.key("Tab")
        wait_for(f"Tab to reach {expected}", lambda: stop_of(s, records) == expected, 10)

    # Into the ladder: the arrows walk its rows, one selected at a time.
    s.key("Tab")
    wait_for("the ladder", lambda: stop_of(s, records) == ("table", "Opponents"))
    ladder = s.control(records, "table", "Opponents")

    def selected_row():
        cells = [acc for acc in s.controls(ladder, "table cell", deep=True)
                 if s.has(acc, "selected")]
        rows = {s.extents(acc)[1] for acc in cells}
        return rows.pop() if len(rows) == 1 else None

    s.key("Down")
    row = wait_for("a row of the ladder selected", selected_row, 10)
    s.key("Down")
    wait_for("Down to select the next row", lambda: (now := selected_row()) and now > row, 10)
    s.key("Escape")
    s.no_window(RECORDS)
    s.wait_active(MAIN)

    # A new login while the window is open: the window shows it, and says it
    # has no match yet.
    s.key("ctrl+r")
    wait_for("the Records window", lambda: records_shown(s))
    records = s.window(RECORDS)
    desktop.choose_in_menu(s, main, "Options", "Login as")
    login = s.wait_active(LOGIN)
    box = s.control(login, "text")
    wait_for("the stored nickname selected", lambda: s.text(box) == "Ada"
             and box.queryText().getNSelections() == 1)
    s.type("Bo")
    wait_for("the nickname replaced by typing", lambda: s.text(box) == "Bo")
    combo = s.control(records, "combo box", "Player")
    if s.chosen(combo) != "Ada":
        raise Failure("the Records window followed a login not yet accepted")
    s.click(s.control(login, "push button", "Apply"))
    s.key("Return")
    s.no_window(LOGIN)
    wait_for("the Records window to show Bo", lambda: s.chosen(combo) == "Bo")
    wait_for("No matches yet", lambda: s.controls(records, "label", "No matches yet",
                                                  showing=True))
    if s.controls(records, "table", "Opponents", showing=True):
        raise Failure("a ladder shows for a nickname without a match")

    # Close by Tab and space.
    activate_records(s)
    desktop.tab_to(s, records, "Close", lambda acc: acc.name == "Close")
    s.key("space")
    s.no_window(RECORDS)
    s.end_with("ctrl+q", "by Ctrl+Q in the main window")


def run(s):
    every_window(s)
    records_by_keyboard(s)
    exits(s)


if __name__ == "__main__":
    desktop.main(run)
