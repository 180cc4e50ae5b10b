#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game in the player's language, read through the accessibility tree:
started under LANG=de_DE.UTF-8 its window titles, menus, buttons and labels
are German; started under LANG=C they are exactly the English captions.

Usage: test_language.py GAME WORKDIR OUTDIR
"""
import re

import desktop
from desktop import Failure, wait_for

# What each language shows: the window titles, the menu bar's titles, the
# Options menu's entries, the main window's controls (role, name) and the
# login dialog's.
LANGUAGES = {
    "de_DE.UTF-8": {
        "main": "Puckrush: von Dorvanel",
        "login": "Einloggen als",
        "menus": ["Datei", "Optionen", "Hilfe"],
        "options": ["Einloggen als", "Optionen", "Größe", "Soundeffekte", "Bilanz…"],
        "controls": [("push button", "Login"), ("label", "Spiele"), ("label", "Stärke"),
                     ("label", "Optionen"), ("label", "Hintergrundfarbe"),
                     ("label", "Schlägerfarbe"), ("label", "Puckfarbe"),
                     ("label", "Schummeln"), ("label", "Schläger frei")],
        "dialog": [("label", "Spitzname:"), ("push button", "Setzen"), ("label", "Figur")],
    },
    "C": {
        "main": "Puckrush: By Dorvanel",
        "login": "Login As",
        "menus": ["File", "Options", "Help"],
        "options": ["Login as", "Options", "Size", "Sound Cues", "Records…"],
        "controls": [("push button", "Login"), ("label", "Games"), ("label", "CPU skill"),
                     ("label", "Options"), ("label", "Background Colour"),
                     ("label", "Paddle Colour"), ("label", "Puck Colour"),
                     ("label", "Cheats"), ("label", "Paddle Free")],
        "dialog": [("label", "Nick Name:"), ("push button", "Apply"), ("label", "Character")],
    },
}


def names(session, root, role):
    return [acc.name for acc in session.controls(root, role)]


def showing_entries(session, title):
    return [i.name for i in session.controls(title, "menu item", deep=True)
            if session.has(i, "showing") and session.extents(i)[2] > 0]


def check(session, lang, want):
    session.start_game(LANG=lang)
    session.window(re.escape(want["main"]))
    main = session.wait_active(re.escape(want["main"]))
    bar = session.control(main, "menu bar")
    menus = names(session, bar, "menu item")
    if menus[:len(want["menus"])] != want["menus"]:
        raise Failure(f"{lang}: the menu bar shows {menus}, not {want['menus']}")
    options = session.control(bar, "menu item", want["menus"][1])
    session.click(options)
    entries = wait_for(f"{lang}: the Options menu", lambda: (lambda e: e if len(e) >= 5 else None)(
        showing_entries(session, options)))
    if [e for e in entries if e in want["options"]] != want["options"]:
        raise Failure(f"{lang}: the Options menu shows {entries}, not {want['options']}")
    session.key("Escape")
    for role, name in want["controls"]:
        session.control(main, role, name)

    session.click(session.control(main, "push button", "Login"))
    login = session.wait_active(re.escape(want["login"]))
    for role, name in want["dialog"]:
        session.control(login, role, name)
    session.shot(f"login-{lang.split('.')[0]}")
    session.key("alt+F4")
    session.no_window(re.escape(want["login"]))
    session.wait_active(re.escape(want["main"]))
    session.end_with("F9", f"under LANG={lang}")


def run(session):
    for lang, want in LANGUAGES.items():
        check(session, lang, want)


if __name__ == "__main__":
    desktop.main(run)
