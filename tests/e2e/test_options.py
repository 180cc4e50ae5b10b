#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The main window's lists, drop-down lists, check boxes, clickable labels,
scroll bar and menus, each driven by the mouse and by the keyboard, with the
state read from the accessibility tree and colours from the screen.

Usage: test_options.py GAME WORKDIR OUTDIR
"""
import desktop
from desktop import MAIN, Failure, colours, focused, rgb, tab_to, wait_for

LIGHT_YELLOW = rgb(0x0080FFFF)
BLUE = rgb(0x00FF0000)
ORANGE = rgb(0x0080C0FF)  # Combo2's back colour
GREY = (239, 239, 239)  # the style's own button face


class Main:
    """The controls of the main window, found once."""

    def __init__(self, s, frame):
        self.s = s
        self.frame = frame
        lists = [acc for acc in s.controls(frame, "list")
                 if [acc.getChildAtIndex(i).name for i in range(acc.childCount)]
                 == ["1", "3", "5", "7", "9"]]
        if len(lists) != 1:
            raise Failure("no games list 1, 3, 5, 7, 9")
        self.List1 = lists[0]
        self.no = s.control(frame, "label", description="Number of Games Being Played")
        self.skill = s.control(frame, "label", description="Opponents Skill")
        self.cpu = s.control(frame, "scroll bar")
        self.Sound, self.Free = s.controls(frame, "check box")[:2]
        self.Sound2 = s.control(frame, "label", "Options")
        self.Paddle = s.control(frame, "label", "Paddle Free")
        self.Combo1 = s.control(frame, "combo box", description="Background Colour")
        self.Combo2 = s.control(frame, "combo box", description="Select Your opponent")
        self.Combo3 = s.control(frame, "combo box",
                                description="Select a Colour for your Paddle")
        self.Combo4 = s.control(frame, "combo box", description="Select a Colour for the Puck")
        self.CPUSkill = s.control(frame, "label", "CPU skill")

    def selected_games(self):
        s = self.s
        return [self.List1.getChildAtIndex(i).name for i in range(self.List1.childCount)
                if s.has(self.List1.getChildAtIndex(i), "selected")]

    def item(self, text):
        return next(self.List1.getChildAtIndex(i) for i in range(self.List1.childCount)
                    if self.List1.getChildAtIndex(i).name == text)

    def background(self):
        """The colour of the window's own background, beside "CPU skill"."""
        x, y, w, h = self.s.extents(self.CPUSkill)
        return max(colours(self.s, (x - 4, y + 2, 3, h - 4)).items(), key=lambda c: c[1])[0]

    def panel_open(self):
        s = self.s
        return (s.has(self.Sound, "checked") and s.in_sight(self.Combo1, self.frame)
                and s.has(self.cpu, "enabled"))

    def panel_closed(self):
        s = self.s
        return (not s.has(self.Sound, "checked") and not s.in_sight(self.Combo1, self.frame)
                and not s.has(self.cpu, "enabled"))


def sync(s, m):
    """A click on "Options" whose effect shows: the input before it has run."""
    was = s.has(m.Sound, "checked")
    s.click(m.Sound2)
    wait_for('"Options" toggled', lambda: s.has(m.Sound, "checked") != was)


def games_list(s, m):
    """Match length: a click shows the entry; arrow keys too; Ctrl+click and
    Ctrl+Space on the selected entry keep it selected."""
    s.click(m.item("5"))
    wait_for('"5" selected', lambda: m.selected_games() == ["5"])
    wait_for(f'the read-out "5" (now {m.no.name!r})', lambda: m.no.name == "5", 10)
    s.key("Down")
    wait_for('"7" by the arrow key', lambda: m.selected_games() == ["7"] and m.no.name == "7")
    for action in ("ctrl+click", "ctrl+space"):
        if action == "ctrl+click":
            s.xdo("keydown", "ctrl")
            try:
                s.click(m.item("7"))
            finally:
                s.xdo("keyup", "ctrl")
        else:
            s.key(action)
        sync(s, m)
        if m.selected_games() != ["7"] or m.no.name != "7":
            raise Failure(f"{action} on the selected entry left {m.selected_games()} "
                          f"selected and the read-out {m.no.name!r}")
    s.key("Up")
    wait_for('"5" by the arrow key', lambda: m.selected_games() == ["5"] and m.no.name == "5")


def panel_switches(s, m):
    """The panel by its check box (mouse and Space), its label (click and
    double-click) and the menu entry."""
    s.click(m.Sound)
    wait_for("the panel open by its check box", m.panel_open)
    s.key("space")
    wait_for("the panel closed by Space", m.panel_closed)
    s.click(m.Sound2)
    wait_for('the panel open by "Options"', m.panel_open)
    s.click(m.Sound2)
    wait_for('the panel closed by "Options"', m.panel_closed)
    desktop.choose_in_menu(s, m.frame, "Options", "Options")
    wait_for("the panel open by the menu", m.panel_open)
    desktop.choose_in_menu(s, m.frame, "Options", "Options")
    wait_for("the panel closed by the menu", m.panel_closed)

    # A double-click is one Click: the panel opens and stays open.
    s.double_click(m.Sound2)
    wait_for('the panel open by a double-click on "Options"', m.panel_open)
    s.click(m.Paddle)  # a later event: the double-click has run in full
    wait_for('"Paddle Free" on', lambda: s.has(m.Free, "checked"))
    if not m.panel_open():
        raise Failure('a double-click on "Options" opened and closed the panel')
    s.double_click(m.Paddle)
    wait_for('"Paddle Free" off', lambda: not s.has(m.Free, "checked"))
    s.click(m.Free)
    wait_for('"Paddle Free" on by its check box', lambda: s.has(m.Free, "checked"))
    if not m.panel_open():
        raise Failure('a double-click on "Paddle Free" reached another control')
    s.key("space")
    wait_for('"Paddle Free" off by Space', lambda: not s.has(m.Free, "checked"))


def check_box_colours(s, m, sound_back, free_back):
    """The bare check boxes paint their back colour around the box, never the
    style's grey."""
    for box, back in ((m.Sound, sound_back), (m.Free, free_back)):
        x, y, w, h = s.extents(box)  # the box; the control is a little larger
        seen = colours(s, (x - 3, y - 3, w + 6, h + 6))
        if seen.get(back, 0) < 20 or seen.get(GREY, 0) > 0:
            raise Failure(f"check box at {x},{y} is not painted in {back}: "
                          f"{sorted(seen.items(), key=lambda c: -c[1])[:4]}")


def colour_lists(s, m):
    """Colours chosen from the lists by mouse and keys; a typed name applies nothing."""
    check_box_colours(s, m, rgb(0x0000FFFF), LIGHT_YELLOW)
    s.click_arrow(m.Combo1)
    blue = wait_for("the colour list open", lambda: next(
        (i for i in s.controls(m.Combo1, "list item", "Blue", deep=True)
         if s.has(i, "showing") and s.extents(i)[1] > 0), None))
    s.click(blue)
    wait_for(f"a blue background (now {m.background()})", lambda: m.background() == BLUE)
    check_box_colours(s, m, BLUE, BLUE)
    s.key("Down")  # "Green", by the arrow key on the closed list
    wait_for("a green background", lambda: m.background() == rgb(0x0000FF00))

    # A typed name, then Tab, Enter or a click elsewhere: no colour changes.
    for leave in ("Tab", "Return", "click"):
        s.click_arrow(m.Combo1)  # opens the list; Escape closes it and leaves the field
        wait_for("the colour list open", lambda: any(
            s.has(acc, "showing") for acc in s.controls(m.Combo1, "list", deep=True)))
        s.key("Escape")
        wait_for("the colour list closed", lambda: not any(
            s.has(acc, "showing") for acc in s.controls(m.Combo1, "list", deep=True)))
        s.key("ctrl+a")
        s.type("Red")
        field = s.control(m.Combo1, "text")
        wait_for('"Red" typed', lambda: s.text(field) == "Red")
        if leave == "click":
            s.click(m.CPUSkill)
        else:
            s.key(leave)
        s.click(m.Paddle)  # a later event: the ones before it have run
        wait_for('"Paddle Free" toggled', lambda: s.has(m.Free, "checked"))
        s.click(m.Paddle)
        wait_for('"Paddle Free" back', lambda: not s.has(m.Free, "checked"))
        if m.background() != rgb(0x0000FF00):
            raise Failure(f'typing "Red" and {leave} changed the background to '
                          f"{m.background()}")


def opponent_list_colour(s, m):
    x, y, w, h = s.extents(m.Combo2)
    seen = colours(s, (x + 2, y + 2, w * 2 // 3, h - 4))
    share = seen.get(ORANGE, 0) / max(1, sum(seen.values()))
    if share < 0.5:
        raise Failure(f"the opponent list's closed box is not in its back colour "
                      f"{ORANGE}: {sorted(seen.items(), key=lambda c: -c[1])[:4]}")


def hidden_controls(s, m):
    """With the panel closed, no key takes the focus out of sight; Page Up on
    the focused control changes no colour."""
    wait_for("the panel closed", m.panel_closed)
    before = m.background()
    s.click(m.Sound)
    s.click(m.Sound)
    wait_for("the panel closed by its check box", m.panel_closed)
    for key in ("Right", "Down", "Left", "Up", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab",
                "shift+Tab", "Prior", "Next"):
        s.key(key)
        acc = focused(s, m.frame)
        if acc is not None and not s.in_sight(acc, m.frame):
            raise Failure(f"{key} gave the focus to {acc.getRoleName()} {acc.name!r} out of sight")
    s.click(m.Sound2)  # a later event: the keys before it have run
    wait_for("the panel open", m.panel_open)
    if m.background() != before:
        raise Failure(f"keys changed the background unseen: {before} -> {m.background()}")
    s.click(m.Sound2)
    wait_for("the panel closed", m.panel_closed)


def skill_bar(s, m):
    """The scroll bar takes the focus and answers its keys."""
    wait_for("the panel open", m.panel_open)
    bar = tab_to(s, m.frame, "the skill bar", lambda acc: acc.getRoleName() == "scroll bar")
    s.key("Home")
    wait_for('skill "0"', lambda: s.value(bar) == 0 and m.skill.name == "0")
    s.key("End")
    wait_for('skill "100"', lambda: s.value(bar) == 100 and m.skill.name == "100")
    s.key("Left")
    wait_for('skill "95"', lambda: m.skill.name == "95")
    s.key("Prior")
    wait_for('skill "75" by Page Up', lambda: m.skill.name == "75")
    s.key("Next")
    wait_for('skill "95" by Page Down', lambda: m.skill.name == "95")
    s.key("Right")
    wait_for('skill "100"', lambda: m.skill.name == "100")
    x, y, w, h = s.extents(m.cpu)
    s.click_at(x + 4, y + h // 2)  # the left arrow
    wait_for('skill "95" by the arrow button', lambda: m.skill.name == "95")


def run(s):
    frame = desktop.open_game(s)
    m = Main(s, frame)
    opponent_list_colour(s, m)
    desktop.log_in(s, frame)
    games_list(s, m)
    hidden_controls(s, m)
    panel_switches(s, m)
    skill_bar(s, m)
    colour_lists(s, m)
    s.shot("options")
    s.end_with("F9", "after F9")


if __name__ == "__main__":
    desktop.main(run)
