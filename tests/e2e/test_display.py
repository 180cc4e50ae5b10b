#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The display lost under a match: the X server killed while a match is in
play. The game cannot go on without it, but the match in play is kept as
stopped beside the records file, and the next start writes it.

Usage: test_display.py GAME WORKDIR OUTDIR
"""
import json
import os
import signal
import subprocess

import desktop
from desktop import Failure, wait_for
from test_quitting import match_in_play, paths, results


def run(s):
    match_in_play(s)
    s.procs[0].send_signal(signal.SIGKILL)  # the X server, started first
    s.procs[0].wait(desktop.PATIENCE)
    status = s.wait_exit()
    print(f"the game ended with status {status} when the X server died")
    if status < 0:
        raise Failure(f"the game was killed by signal {-status} when the X server died")
    _, records = paths(s)
    pending = os.path.join(os.path.dirname(records), "records-pending.json")
    if not os.path.exists(pending):
        raise Failure("the match in play was not kept")
    with open(pending) as f:
        kept = json.load(f)["jobs"]
    if [job["match"]["result"] for job in kept] != ["stopped"] or kept[0]["match"]["nickname"] != "Ada":
        raise Failure(f"kept {kept}, not Ada's match as stopped")
    print("the match in play is kept as stopped")

    # The next start, on any display, writes it.
    log = open(os.path.join(s.outdir, "test_display-next.log"), "wb")
    game = subprocess.Popen([s.game], cwd=s.workdir, env=dict(s.env, QT_QPA_PLATFORM="offscreen"),
                            stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    try:
        wait_for("the kept match written", lambda: results(s) == ["stopped"]
                 and not os.path.exists(pending))
    finally:
        game.send_signal(signal.SIGTERM)
        game.wait(desktop.PATIENCE)
    if game.returncode != 0:
        raise Failure(f"the next start ended with status {game.returncode}")
    if results(s) != ["stopped"]:
        raise Failure(f"the records hold {results(s)}, not the one match")
    print("the next start wrote it, once")


if __name__ == "__main__":
    desktop.main(run)
