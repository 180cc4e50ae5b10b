#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every window by the mouse, the keyboard and the window manager: the login
dialog (typed nickname, its filter and limit by every route text takes, Enter,
Alt+F4), Start and Stop by keys, the about box closed by Enter and by the
window manager during a match, a match to its result window closed by the
window manager, and the main window closed by it, which ends the game.

Usage: test_windows.py GAME WORKDIR OUTDIR
"""
import re
import time

import desktop
from desktop import ABOUT, LOGIN, MAIN, RESULT, Failure, tab_to, wait_for


def button(s, main, caption):
    return s.control(main, "push button", caption)


def shown(s, acc):
    return s.has(acc, "showing")


def showing(s, root, role, name):
    """Whether `root` shows that control: a hidden one is out of the tree."""
    return bool(s.controls(root, role, name, showing=True))


def nickname_ok(text):
    return re.fullmatch(r"[A-Za-z ]{0,15}", text) is not None


def login_by_keys(s, main):
    """Login by the keyboard; the nickname filtered whatever route it takes."""
    tab_to(s, main, "Login", lambda acc: acc.name == "Login")
    s.key("space")
    login = s.wait_active(LOGIN)
    box = s.control(login, "text")
    wait_for("the nickname box's focus", lambda: s.has(box, "focused"))
    s.type("A1d.a")
    wait_for("letters only in the nickname", lambda: s.text(box) == "Ada")
    cheese = s.control(main, "label", description="Your name is displayed here")
    wait_for("the nickname in the score box", lambda: cheese.name == "Ada")
    s.key("Return")  # dropped while Apply is shown
    s.type("bcdefghijklmnopqrst")
    wait_for("fifteen letters", lambda: s.text(box) == "Adabcdefghijklm")

    # Text through the accessibility interface obeys the filter and the limit.
    s.control(login, "text").queryEditableText().setTextContents("Zo 7 Quinn-Smithers Longer")
    wait_for("the text set from outside", lambda: s.text(box) != "Adabcdefghijklm")
    if not nickname_ok(s.text(box)):
        raise Failure(f"text set through the accessibility interface passed the filter or "
                      f"the limit: {s.text(box)!r}")
    if showing(s, login, "label", "*** Invalid User Name ***"):
        raise Failure("the refusal shows before Apply")
    s.key("End", "shift+Home", "BackSpace")
    wait_for("an empty nickname", lambda: s.text(box) == "")
    s.click(button(s, login, "Apply"))
    wait_for("the refusal", lambda: showing(s, login, "label", "*** Invalid User Name ***"))
    s.click(box)
    s.type("Bo")
    wait_for("the nickname", lambda: s.text(box) == "Bo")
    s.click(s.picture(login, "Wilfo"))
    tab_to(s, login, "Apply", lambda acc: acc.name == "Apply")
    s.key("space")
    wait_for("Close in Apply's place", lambda: showing(s, login, "push button", "Close")
             and not showing(s, login, "label", "*** Invalid User Name ***"))
    s.key("Return")  # presses Close, the default button
    s.no_window(LOGIN)
    s.wait_active(MAIN)
    wait_for("Start", lambda: showing(s, main, "push button", "Start"))
    return login


def clipboard_paste(s, main):
    """Text pasted from the clipboard obeys the filter too; Ctrl+V pastes nothing."""
    desktop.choose_in_menu(s, main, "Help", "About")
    about = s.wait_active(ABOUT)
    version = s.control(about, "text")
    s.click(version)
    s.key("ctrl+a", "ctrl+c")  # "Version 4.37a" on the clipboard
    s.key("Return")
    s.no_window(ABOUT)
    desktop.choose_in_menu(s, main, "Options", "Login as")
    login = s.wait_active(LOGIN)
    box = s.control(login, "text")
    wait_for("the nickname back from the score box", lambda: s.text(box) == "Bo")
    s.key("End", "ctrl+v")
    s.type("x")  # a later key: Ctrl+V has run
    wait_for("a letter after Ctrl+V", lambda: s.text(box) == "Box")
    s.click(box, button=3)
    s.key("p")  # Paste, where the menu offers it
    s.type("y")
    wait_for("a letter after the menu", lambda: s.text(box).endswith("y"))
    if not nickname_ok(s.text(box)):
        raise Failure(f"pasted text passed the filter or the limit: {s.text(box)!r}")
    s.key("End", "shift+Home", "BackSpace")
    s.type("Bo")
    wait_for("the nickname", lambda: s.text(box) == "Bo")
    # The title bar's close, by the window manager: the dialog goes, no test.
    s.key("alt+F4")
    s.no_window(LOGIN)
    s.wait_active(MAIN)
    wait_for("Start still shown", lambda: showing(s, main, "push button", "Start"))


def start_stop_about(s, main):
    def start():
        return showing(s, main, "push button", "Start")

    def stop():
        return showing(s, main, "push button", "Stop")

    tab_to(s, main, "Start", lambda acc: acc.name == "Start")
    s.key("space")
    wait_for("Stop after Start by Space", lambda: stop() and not start())
    tab_to(s, main, "Stop", lambda acc: acc.name == "Stop")
    s.key("space")
    wait_for("Start after Stop by Space", lambda: start() and not stop())

    # The about box during a match, closed by Enter, then by the window manager.
    for close in ("Return", "alt+F4"):
        s.click(button(s, main, "Start"))
        wait_for("the match", stop)
        desktop.choose_in_menu(s, main, "Help", "About")
        s.wait_active(ABOUT)
        s.key(close)
        s.no_window(ABOUT)
        s.wait_active(MAIN)
        wait_for(f"Start back after {close} on the about box",
                 lambda: start() and not stop(), 10)


def play_to_result(s, main):
    """One goal with the paddle held where the served puck ends in a goal:
    the result window, active."""
    s.click(button(s, main, "Start"))  # the games list is open again after Stop
    wait_for("the match", lambda: showing(s, main, "push button", "Stop"))
    s.click(button(s, main, "Stop"))
    wait_for("Stopped", lambda: showing(s, main, "push button", "Start"))
    games = next(acc for acc in s.controls(main, "list")
                 if acc.childCount == 5 and acc.getChildAtIndex(0).name == "1")
    s.click(games.getChildAtIndex(0))
    wait_for("a match of one goal", lambda: s.has(games.getChildAtIndex(0), "selected"))
    free = s.controls(main, "check box")[1]
    s.click(s.control(main, "label", "Options"))
    s.click(s.control(main, "label", "Paddle Free"))
    wait_for("Paddle Free", lambda: s.has(free, "checked"))
    s.click(button(s, main, "Start"))
    wait_for("the match", lambda: showing(s, main, "push button", "Stop"))
    # The table: the largest picture, smaller than the window's client area.
    width = s.extents(main)[2]
    table = max((acc for acc in s.controls(main, showing=True)
                 if acc.getRoleName() in ("canvas", "filler", "image")
                 and s.extents(acc)[2] < width - 50),
                key=lambda acc: s.extents(acc)[2] * s.extents(acc)[3])
    tx, ty, tw, th = s.extents(table)
    s.move_pointer(tx + 30, ty + 372)
    step = 0
    began = time.monotonic()

    def over():
        nonlocal step
        if any(re.fullmatch(RESULT, name or "") for name in s.windows()):
            return True
        if time.monotonic() - began > 8:  # a sweep over the lower half until someone scores
            step += 1
            s.xdo("mousemove", tx + (step * 37) % (tw - 10), ty + th // 2 + (step * 23) % (th // 2))
        return False

    wait_for("the result window", over, 120, 0.1)
    print(f"the match ended after {time.monotonic() - began:.1f} s")
    return s.wait_active(RESULT)


def match_to_result(s, main):
    """A match to its result window, which keeps the focus against the main
    window and is closed by the window manager."""
    result = play_to_result(s, main)
    s.shot("result")
    # It keeps the focus against a click on the main window and its menus.
    s.click(s.control(main, "label", "CPU skill"))
    wait_for("the result window back", lambda: s.has(result, "active")
             and re.fullmatch(RESULT, s.active_title()))
    desktop.choose_in_menu(s, main, "Options", "Options")
    sound = s.controls(main, "check box")[0]
    wait_for("the panel closed by the menu", lambda: not s.has(sound, "checked"))
    s.wait_active(RESULT)
    s.key("alt+F4")
    s.no_window(RESULT)
    s.wait_active(MAIN)
    start = button(s, main, "Start")
    scores = [s.control(main, "label", description=d) for d in ("Your Score", "computers Score")]
    combo = s.control(main, "combo box", description="Select Your opponent")
    wait_for("the score box reset by the window manager's close", lambda: shown(s, start)
             and s.has(start, "enabled") and shown(s, combo)
             and [x.name for x in scores] == ["0", "0"])


def run(s):
    main = desktop.open_game(s)
    login_by_keys(s, main)
    clipboard_paste(s, main)
    start_stop_about(s, main)
    match_to_result(s, main)
    s.end_with("alt+F4", "when its window was closed")


if __name__ == "__main__":
    desktop.main(run)
