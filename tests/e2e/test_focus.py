#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Focus keeping against drop-down lists and menus, with real input.

The login dialog is open with a nickname typed. Thirty rounds, each: an
opponent chosen in the main window's drop-down list (opened by the mouse,
chosen by the mouse or by the keyboard), the main window's File menu opened
and left with Escape, a click on the main window. After each, the dialog must
be the active window again, and letters typed must go to the nickname, never
to the opponent list. The about box is then opened and kept the same way.

Usage: test_focus.py GAME WORKDIR OUTDIR
"""
import desktop
from desktop import ABOUT, LOGIN, MAIN, Failure, wait_for

ROUNDS = 30


def typing_reaches(s, login, main, box, nickname):
    """Letters typed now go to the nickname box, and the opponent stays."""
    combo = s.control(main, "combo box", description="Select Your opponent")
    opponent = s.chosen(combo)
    s.type("wyn")
    wait_for(f"the nickname {nickname}wyn (now {s.text(box)!r})",
             lambda: s.text(box) == nickname + "wyn", 10)
    if s.chosen(combo) != opponent:
        raise Failure(f"typing changed the opponent to {s.chosen(combo)}")
    s.key("BackSpace", "BackSpace", "BackSpace")
    wait_for("the nickname back", lambda: s.text(box) == nickname, 10)


def popup_items(s, combo):
    """The entries of a drop-down list's open list that lie on the screen."""
    lists = [c for c in s.controls(combo, "list", deep=True) if s.has(c, "showing")]
    if not lists:
        return None
    items = [i for i in s.controls(lists[0], "list item", showing=True, deep=True)
             if s.extents(i)[1] > 0 and s.extents(i)[3] > 0]
    return items or None


def choose_opponent(s, main, round_no):
    combo = s.control(main, "combo box", description="Select Your opponent")
    before = s.chosen(combo)
    s.click(combo)
    items = wait_for("the opponent list to open", lambda: popup_items(s, combo))
    if round_no % 2:
        s.key("Down", "Return")
        wait_for("a new opponent by the keyboard", lambda: s.chosen(combo) != before)
    else:
        pick = next(i for i in items if i.name != before)
        s.click(pick)
        wait_for(f"the opponent {pick.name}", lambda: s.chosen(combo) == pick.name)


def open_and_leave_menu(s, main, menu):
    title = s.control(s.control(main, "menu bar"), "menu item", menu)
    s.click(title)
    wait_for(f"the {menu} menu to open", lambda: any(
        s.has(m, "showing") for m in s.controls(title, "popup menu", deep=True)))
    s.key("Escape")
    wait_for(f"the {menu} menu to close", lambda: not any(
        s.has(m, "showing") for m in s.controls(title, "popup menu", deep=True)))


def run(s):
    main = desktop.open_game(s)
    s.click(s.control(main, "push button", "Login"))
    login = s.wait_active(LOGIN)
    box = s.control(login, "text")
    s.type("Ada")
    wait_for("the nickname", lambda: s.text(box) == "Ada")

    for round_no in range(ROUNDS):
        for step in ("opponent", ("File", "Options")[round_no % 2]):
            try:
                if step == "opponent":
                    choose_opponent(s, main, round_no)
                else:
                    open_and_leave_menu(s, main, step)
                s.wait_active(LOGIN)
                typing_reaches(s, login, main, box, "Ada")
            except Failure as fault:
                raise Failure(f"round {round_no + 1}, {step}: {fault}") from fault

    # The window manager offers to minimise the dialog, which takes the main
    # window, whose dialog it is, along; bringing the main window back brings
    # the dialog back, and active.
    s.xdo("windowminimize", s._run(["xdotool", "getactivewindow"]).strip())
    main_id = s._run(["xdotool", "search", "--name", f"^{MAIN}$"]).split()[0]
    wait_for("the main window minimised with its dialog", lambda: "_NET_WM_STATE_HIDDEN" in s._run(
        ["xprop", "-id", main_id, "_NET_WM_STATE"], check=False))
    s.xdo("windowactivate", main_id)
    s.wait_active(LOGIN)
    typing_reaches(s, login, main, box, "Ada")
    s.shot("login-kept")
    print(f"the login dialog kept the focus through {ROUNDS} rounds")

    # Log in, then the about box keeps the focus the same way.
    s.click(s.picture(login, "Pobbin"))
    s.click(s.control(login, "push button", "Apply"))
    s.key("Return")  # Close is now the default button
    s.no_window(LOGIN)
    s.wait_active(MAIN)
    desktop.choose_in_menu(s, main, "Help", "About")
    about = s.wait_active(ABOUT)
    for round_no in range(ROUNDS // 3):
        open_and_leave_menu(s, main, "Options")
        s.wait_active(ABOUT)
        s.click(s.control(main, "label", "Games"))
        wait_for("the about box", lambda: s.has(about, "active")
                 and s.active_title() == ABOUT)
    s.key("Return")  # OK
    s.no_window(ABOUT)
    s.wait_active(MAIN)


if __name__ == "__main__":
    desktop.main(run)
