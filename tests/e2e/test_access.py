#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader sees: every control of the main window, the login
dialog, the about box and the Records window in the accessibility tree, each
with its role, a name in words the player reads (its caption, else the label
beside it, else its tooltip; never a design name) and its tooltip as its
description; the portraits and pictures as images named after what they show,
the characters by the cast's own names; hidden controls out of the tree; the
pick images pressable.

Usage: test_access.py GAME WORKDIR OUTDIR
"""
import desktop
from desktop import ABOUT, LOGIN, MAIN, Failure, wait_for

RECORDS = r"Records"

# Role, name, description, as the player meets them.
MAIN_CONTROLS = [
    ("push button", "Login", "Click here to login"),
    ("list", "Games", "Select a No. of Games you would like to play"),
    ("label", "3", "Number of Games Being Played"),
    ("scroll bar", "CPU skill", None),
    ("label", "50", "Opponents Skill"),
    ("label", "CPU skill", None),
    ("label", "Games", None),
    ("label", "0", "Your Score"),
    ("label", "0", "computers Score"),
    ("combo box", "Select Your opponent", "Select Your opponent"),
    ("check box", "Options", None),
    ("label", "Options", "Game options"),
    ("combo box", "Background Colour", "Background Colour"),
    ("combo box", "Paddle Colour", "Select a Colour for your Paddle"),
    ("combo box", "Puck Colour", "Select a Colour for the Puck"),
    ("check box", "Paddle Free", None),
    ("label", "Paddle Free", "Game options"),
    ("label", "Background Colour", None),
    ("label", "Paddle Colour", None),
    ("label", "Puck Colour", None),
    ("label", "Cheats", None),
]
LOGIN_CONTROLS = [
    ("label", "Nick Name:", None),
    ("text", "Nick Name", None),
    ("label", "Choose a character", None),
    ("label", "Character", None),
    ("push button", "Apply", None),
]
# The sixteen pick images: the name is the character, the tooltip the same name.
PICKS = [("Pobbin", "Pobbin"), ("Wilfo", "Wilfo"), ("Jassik", "Jassik"),
         ("Grumbolt", "Grumbolt"), ("Tobbo", "Tobbo"), ("Liora", "Liora"),
         ("Mr Tuddle", "Mr Tuddle"), ("Mr Flimp", "Mr Flimp"), ("Death", "Death"),
         ("Satan", "Satan"), ("Ruvik", "Ruvik"), ("Grumbolt as Zorgan", "Grumbolt as Zorgan"),
         ("Freak", "Freak"), ("Halvane", "Halvane"), ("Marbo", "Marbo"), ("Alien", "Visitor")]
ABOUT_CONTROLS = [
    ("label", "Dorvanel's Puckrush Game", None),
    ("label", "Yarrowmoot's LTD", None),
    ("label", "E-Mail me:", None),
    ("label", "My Website:", None),
    ("push button", "Send me an E-mail", "Send an E-mail to Me"),
    ("push button", "Click here to visit my site", "Click here to visit my site"),
    ("push button", "OK", None),
]
RECORDS_CONTROLS = [
    ("combo box", "Player", "Every nickname that has played"),
    ("combo box", "Replays", "The matches whose replays are kept, the newest first"),
    ("push button", "Watch", "Watch the chosen match again"),
    ("push button", "Export…", None),
    ("push button", "Forget…", None),
    ("push button", "Close", None),
    ("chart", "Goal difference, last 40 matches", None),
]
# Roles that hold or draw others and need no name of their own.
CONTAINERS = {"filler", "panel", "menu bar"}
# Roles of data, whose names are their text.
DATA = {"list item", "table cell", "table column header"}
# Roles a player acts on: each needs a name where it shows.
INTERACTIVE = {"push button", "check box", "combo box", "list", "scroll bar", "text", "table",
               "menu item", "radio button", "slider", "spin button"}
# The names the code knows the controls by, never a name a player is told
# (entries and headings are data: the colour "Blue" is no design name there).
DESIGN_NAMES = {
    "Picture1", "List1", "no", "Flame(4)", "Image2(9)", "CPUSkill", "cpu", "skill", "entername",
    "startme", "Stopme", "Label1", "cheese", "Computer", "Combo1", "Combo2", "Combo3", "Combo4",
    "Scorered", "Scoreblue", "Sound", "Sound2", "BG", "Cpaddle", "CPuck", "cheats", "Free",
    "Paddle", "puck", "paddle2", "Shape1", "Shape2", "lblLabels(0)", "txtUserName", "invalid",
    "invalid2", "Choose", "Character_label", "UName", "cmdOK", "CmdClose", "Text1", "Label3",
    "Label4", "Me", "Email", "Emailme", "website", "Mywebsite", "ok", "Names", "Blue", "Nickname",
    "Ladder", "Chart", "Notice", "Empty", "Export", "Forget",
} | {f"Line{i}" for i in range(1, 17)}


def expect(s, window, table):
    found = [(acc.getRoleName(), acc.name, acc.description) for acc in s.controls(window)]
    missing = []
    for role, name, description in table:
        if not any(r == role and n == name and (description is None or d == description)
                   for r, n, d in found):
            missing.append((role, name, description))
    if missing:
        raise Failure(f"{window.name}: not in the accessibility tree as expected: {missing}")


def all_named(s, window):
    """No control a player acts on without a name, no design name anywhere, and
    no control without a role of its own."""
    nameless = [(acc.getRoleName(), acc.description, s.extents(acc))
                for acc in s.controls(window)
                if acc.getRoleName() in INTERACTIVE and not acc.name and s.has(acc, "showing")]
    design = [(acc.getRoleName(), acc.name) for acc in s.controls(window, deep=True)
              if acc.name in DESIGN_NAMES and acc.getRoleName() not in DATA]
    anonymous = [(acc.getRoleName(), acc.name) for acc in s.controls(window)
                 if acc.getRoleName() in ("unknown", "invalid")]
    fillers = [(acc.name, acc.description, s.extents(acc)) for acc in s.controls(window)
               if acc.getRoleName() == "filler" and (acc.name or acc.description)]
    if nameless or design or anonymous or fillers:
        raise Failure(f"{window.name}: controls without name {nameless[:6]}, named by design "
                      f"{design[:6]}, without role {anonymous[:6]}, pictures not shown as "
                      f"images {fillers[:6]}")


def none_hidden(s, window):
    """A control the window hides is not in its tree (the parts of menus and
    lists are looked at only when open)."""
    hidden = [(acc.getRoleName(), acc.name) for acc in s.controls(window)
              if not s.has(acc, "showing")]
    if hidden:
        raise Failure(f"{window.name}: hidden controls in the tree: {hidden[:8]}")


def run(s):
    main = desktop.open_game(s)
    expect(s, main, MAIN_CONTROLS)
    all_named(s, main)
    none_hidden(s, main)
    portrait = [acc for acc in s.pictures(main, "Pobbin") if acc.getRoleName() == "image"]
    if not portrait:
        raise Failure("the opponent's portrait is no image named Pobbin")
    table = [acc for acc in s.controls(main, showing=True)
             if acc.getRoleName() not in CONTAINERS
             and s.extents(acc)[2] > 200 and s.extents(acc)[3] > 300]
    if not table or not table[0].name:
        raise Failure("the table has no name")

    s.click(s.control(main, "push button", "Login"))
    login = s.wait_active(LOGIN)
    expect(s, login, LOGIN_CONTROLS)
    all_named(s, login)
    for name, tooltip in PICKS:
        images = [acc for acc in s.controls(login, "image", description=tooltip)
                  if name is None or acc.name == name]
        if len(images) != 1 or not images[0].name:
            raise Failure(f"the pick image {tooltip} is not one image named after its character")
        action = images[0].queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
        if "press" not in [a.lower() for a in actions]:
            raise Failure(f"the pick image {name} offers no press, only {actions}")
    none_hidden(s, login)

    s.type("Ada")
    s.click(s.picture(login, "Pobbin"))
    s.click(s.control(login, "push button", "Apply"))
    wait_for("Close in the tree once shown", lambda: s.controls(
        login, "push button", "Close", showing=True))
    if s.controls(login, "push button", "Apply"):
        raise Failure("the hidden Apply button is still in the tree")
    s.key("Return")
    s.no_window(LOGIN)
    s.wait_active(MAIN)
    desktop.choose_in_menu(s, main, "Help", "About")
    about = s.wait_active(ABOUT)
    expect(s, about, ABOUT_CONTROLS)
    all_named(s, about)
    first = desktop.focused(s, about)
    if first is None or first.getRoleName() != "push button" or first.name != "OK":
        raise Failure(f"the about box opens with the focus on {desktop.identity(s, first)}")
    pictures = [acc for acc in s.controls(about, "image", showing=True)
                if s.extents(acc)[3] > 100]
    if not pictures or not pictures[0].name:
        raise Failure("the about box's picture is no image with a name")
    print(f"the about box's picture: {pictures[0].name!r}")
    s.key("Return")
    s.no_window(ABOUT)
    wait_for("the main window", lambda: s.has(main, "active"))

    s.key("ctrl+r")
    records = s.window(RECORDS)
    expect(s, records, RECORDS_CONTROLS)
    all_named(s, records)
    if s.controls(records, "table", "Opponents"):
        raise Failure("the ladder of a nickname without a match, hidden, is in the tree")
    all_named(s, main)


if __name__ == "__main__":
    desktop.main(run)
