#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A match kept, saved, watched again from its file and traced: the same match.

From a fresh start a match of one goal is played by the keyboard (as in
test_keyboard). Watch again in the result window shows it on the main
window's table, with the replay bar and Close; File → Save Replay… writes it
through the file dialog. puckrush-trace --replay runs the file: its final
score and the ticks where a score rose are the match's. The game started
again with --replay FILE watches that file; at 4×, chosen by the keyboard on
the Speed list, the timeline runs to its end, where the score box shows the
traced score and the timeline tells the traced goals (m:ss, 64 ticks a
second). Escape ends watching and the flow is back. A file that is no replay
is told in a message box and the game stays usable.

Usage: test_replay.py GAME WORKDIR OUTDIR TRACE
"""
import json
import os
import re
import subprocess
import sys

import desktop
from desktop import MAIN, RESULT, Failure, choose_in_menu, focused, tab_to, wait_for
from test_keyboard import choose, corner_by_keys, focus_on, log_in

TICKS_PER_SECOND = 64
HEADER = '{"puckrush-replay": 1,'


def clock(tick):
    seconds = tick // TICKS_PER_SECOND
    return f"{seconds // 60}:{seconds % 60:02d}"


def told_goals(goals):
    """The timeline's description of the goals [(tick, "player" or "computer")]."""
    if not goals:
        return "No goals"
    return "; ".join(("you scored at " if who == "player" else "the computer scored at ")
                     + clock(tick) for tick, who in goals)


def trace_of(tool, path):
    """The final score, the goals and the last tick of the replay file as
    puckrush-trace --replay runs it."""
    run = subprocess.run([tool, "--replay", path], capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        raise Failure(f"puckrush-trace --replay ended with {run.returncode}: {run.stderr.strip()}")
    ticks = [json.loads(line) for line in run.stdout.splitlines() if line.strip()]
    if not ticks:
        raise Failure("puckrush-trace printed no ticks for the replay")
    goals = []
    before = [0, 0]
    for t in ticks:
        score = t["score"]
        if score[0] > before[0]:
            goals.append((t["tick"], "player"))
        if score[1] > before[1]:
            goals.append((t["tick"], "computer"))
        before = score
    return {"score": ticks[-1]["score"], "goals": goals, "ticks": ticks[-1]["tick"],
            "result": ticks[-1]["result"]}


def showing(s, root, role, name):
    return bool(s.controls(root, role, name, showing=True))


def scores(s, main):
    return [int(s.control(main, "label", description=d).name)
            for d in ("Your Score", "computers Score")]


def watching(s, main):
    """Waits for the replay phase: the bar in the skill row's place, Close in
    the button place. Returns the timeline."""
    wait_for("the replay bar and Close", lambda: showing(s, main, "tool bar", "Replay")
             and showing(s, main, "push button", "Close"))
    bar = s.control(main, "tool bar", "Replay")
    for role, name in (("push button", "Step"), ("combo box", "Speed")):
        if not showing(s, bar, role, name):
            raise Failure(f"the replay bar shows no {role} {name}")
    if showing(s, main, "push button", "Login") or showing(s, main, "push button", "Start"):
        raise Failure("Login or Start shows beside the replay bar")
    return s.control(bar, "slider", "Timeline")


def play_match(s, main):
    """A match of one goal from Start, the paddle driven where the serve meets it."""
    tab_to(s, main, "Start", lambda acc: acc.name == "Start")
    s.key("space")
    focus_on(s, main, "push button", "Stop")
    corner_by_keys(s, main)
    result = s.wait_active(RESULT, 120)
    s.shot("result")
    return result


def save_replay(s, main, path):
    """File → Save Replay… with the mouse, the path typed in the file dialog."""
    choose_in_menu(s, main, "File", "Save Replay…")
    dialog = s.wait_active(r"Save Replay")
    field = wait_for("the file name field", lambda: next(
        (acc for acc in s.controls(dialog, "text", showing=True) if s.has(acc, "focused")), None))
    s.key("ctrl+a")
    s.type(path)
    wait_for("the path typed", lambda: s.text(field) == path)
    s.key("Return")
    s.no_window(r"Save Replay")
    s.wait_active(MAIN)

    def written():
        try:
            with open(path, encoding="utf-8") as f:
                return f.read()
        except OSError:
            return None

    text = wait_for("the replay file written", written)
    if not text.startswith(HEADER):
        raise Failure(f"the replay file begins {text[:60]!r}, not {HEADER!r}")


def first_run(s, trace_tool, path):
    """Plays a match, watches it again, saves it; returns its trace."""
    main = desktop.open_game(s)
    log_in(s, main)
    choose(s, main)
    result = play_match(s, main)
    won = result.name.strip() == "You Won!!!"
    s.click(s.control(result, "push button", "Watch again"))
    s.no_window(RESULT)
    s.wait_active(MAIN)
    line = watching(s, main)
    s.shot("watching-again")
    save_replay(s, main, path)

    trace = trace_of(trace_tool, path)
    player, computer = trace["score"]
    if (player > computer) != won or trace["result"] != ("won" if won else "lost"):
        raise Failure(f'the result window said "{result.name}", the trace ends '
                      f'{player}–{computer} with the result {trace["result"]!r}')
    if len(trace["goals"]) != 1:
        raise Failure(f"a match of one goal traced with the goals {trace['goals']}")
    # The replay kept in the game and the one read back from its file agree.
    if line.description != told_goals(trace["goals"]):
        raise Failure(f"watching again, the timeline tells {line.description!r}; "
                      f"the file traces {told_goals(trace['goals'])!r}")
    s.end_with("ctrl+q", "by Ctrl+Q while watching")
    return trace


def watch_file(s, path, trace):
    """The game started on the replay file runs it to its end at 4×."""
    s.args = ["--replay", path]
    s.start_game()
    main = s.wait_active(MAIN)
    line = watching(s, main)
    value = line.queryValue()
    if int(value.maximumValue) != trace["ticks"]:
        raise Failure(f"the timeline runs to {value.maximumValue:.0f}; "
                      f"the trace has {trace['ticks']} ticks")
    speed = tab_to(s, main, "the Speed list", lambda acc: acc.getRoleName() == "combo box"
                   and acc.name == "Speed")
    s.key("End")
    wait_for("4× chosen", lambda: s.chosen(speed) == "4×", 10)
    wait_for("the timeline at its end", lambda: int(value.currentValue) == trace["ticks"], 120)
    s.shot("replay-at-end")
    wanted = trace["score"]
    try:
        wait_for("the traced score in the score box", lambda: scores(s, main) == wanted, 10)
    except Failure as fault:
        raise Failure(f"{fault}: the score box shows {scores(s, main)}, "
                      f"the trace ends with {wanted}") from fault
    if line.description != told_goals(trace["goals"]):
        raise Failure(f"the timeline tells {line.description!r}; "
                      f"the trace has {told_goals(trace['goals'])!r}")
    # At its end the replay holds, ready to play again.
    wait_for("Play at the end", lambda: showing(s, main, "push button", "Play"), 10)
    return main


def close_by_escape(s, main):
    s.key("Escape")
    wait_for("the replay bar and Close gone", lambda: not showing(s, main, "tool bar", "Replay")
             and not showing(s, main, "push button", "Close"))
    wait_for("Login back", lambda: showing(s, main, "push button", "Login"))
    wait_for("the focus on Login", lambda: (acc := focused(s, main)) is not None
             and acc.name == "Login", 10)
    s.shot("closed")


def not_a_replay(s):
    """A text file named as a replay, given on the command line relative to
    the game's working folder."""
    notes = os.path.join(s.scratch, "notes")
    os.makedirs(notes)
    with open(os.path.join(notes, "notes.puckrush"), "w", encoding="utf-8") as f:
        f.write("Remember to buy milk.\n")
    s.workdir = notes
    s.args = ["notes.puckrush"]
    s.start_game()
    box = s.window(r"Replay")
    said = " ".join(acc.name for acc in s.controls(box, "label") if acc.name)
    if not re.search(r"notes\.puckrush is not a replay Puckrush can show\.", said):
        raise Failure(f"the message box says {said!r}")
    s.shot("not-a-replay")
    s.click(s.control(box, "push button", "OK"))
    s.no_window(r"Replay")
    main = s.wait_active(MAIN)
    if showing(s, main, "tool bar", "Replay") or showing(s, main, "push button", "Close"):
        raise Failure("a file that is no replay put the game in its replay phase")
    s.click(s.control(main, "push button", "Login"))
    s.wait_active(desktop.LOGIN)
    s.key("Escape")
    s.no_window(desktop.LOGIN)
    s.wait_active(MAIN)
    s.end_with("ctrl+q", "after the message about a file that is no replay")


def run(s):
    trace_tool = sys.argv[4]
    # The last run starts the game from another working folder.
    s.game = os.path.abspath(s.game)
    path = os.path.join(s.scratch, "match.puckrush")
    trace = first_run(s, trace_tool, path)
    print(f"traced: {trace}")
    main = watch_file(s, path, trace)
    close_by_escape(s, main)
    s.end_with("ctrl+q", "after watching a replay file")
    not_a_replay(s)


if __name__ == "__main__":
    desktop.main(run)
