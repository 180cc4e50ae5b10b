#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A replay file as a desktop sees it: the game installed into a scratch
# prefix whose path has a blank, its MIME type and its entry's types compiled
# there with update-mime-database and update-desktop-database (as the
# triggers of shared-mime-info and desktop-file-utils do for the package),
# and only that prefix in XDG_DATA_DIRS. A .puckrush file, and a file without
# the extension that begins as the game writes one, are
# application/x-puckrush-replay to GLib; the game's desktop entry is that
# type's default application, and starting it as a file manager does puts the
# file's path as the one argument after the game's. Exit 77 (skipped) when
# its tools are not installed.
# Usage: check_mime.sh BUILD_DIR
set -euo pipefail
build=$1
type=application/x-puckrush-replay

for tool in update-mime-database update-desktop-database gio xmllint desktop-file-validate; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0")' 2>/dev/null ||
    { echo "SKIPPED: GLib's Python binding (python3-gi) is not installed"; exit 77; }

fail() {
    echo "FAIL: $*"
    exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/a prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"
xml="$share/mime/packages/org.example.puckrush.xml"
entry="$share/applications/org.example.puckrush.desktop"

# Only the scratch prefix is seen: no type or application of the machine's.
export HOME="$scratch/user" XDG_DATA_HOME="$scratch/user/data" XDG_CONFIG_HOME="$scratch/user/config"
export XDG_DATA_DIRS="$share" GIO_USE_VFS=local XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The game started below comes up on Qt's headless platform and stays up.
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=offscreen

xmllint --noout "$xml" || fail "$xml is not well-formed"
update-mime-database "$share/mime" >"$scratch/update.log" 2>&1 ||
    fail "update-mime-database failed: $(cat "$scratch/update.log")"
[ ! -s "$scratch/update.log" ] || fail "update-mime-database said: $(cat "$scratch/update.log")"
desktop-file-validate "$entry" || fail "desktop-file-validate failed on the entry"
update-desktop-database "$share/applications" || fail "update-desktop-database failed"

# content_type FILE: the type GLib gives the file.
content_type() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }

files="$scratch/files"
mkdir "$files"
line='{"puckrush-replay": 1, "engine": 1, "nickname": "Ada", "opponent": "Tobbo", "date": "2026-03-01T09:17:42Z", "input": "eNpj"}'
echo "$line" >"$files/final match.puckrush"
echo "$line" >"$files/final match"          # no extension: by its first bytes
echo '{"nickname": "Ada"}' >"$files/notes.puckrush" # by its name
echo '{"puckrush": 1}' >"$files/other"      # neither: not ours
for case in "final match.puckrush:$type" "final match:$type" "notes.puckrush:$type" "other:"; do
    name=${case%%:*} wanted=${case#*:}
    got=$(content_type "$files/$name")
    if [ -n "$wanted" ]; then
        [ "$got" = "$wanted" ] || fail "$name is '$got', not $wanted"
    else
        [ "$got" != "$type" ] || fail "$name, no replay, is $type"
    fi
    echo "$name: $got"
done

# The default application for the type, started on the file as a file manager
# starts it: its command line is the game's path, then the file's.
/usr/bin/python3 - "$type" "$files/final match" "$prefix/games/puckrush" >"$scratch/launch.log" 2>&1 <<'PY' ||
import os, signal, sys, time
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib
kind, path, game = sys.argv[1], sys.argv[2], os.path.realpath(sys.argv[3])
app = Gio.AppInfo.get_default_for_type(kind, False)
if app is None or app.get_id() != "org.example.puckrush.desktop":
    sys.exit(f"the default application for {kind} is {app and app.get_id()}")
started = []
app.launch_uris_as_manager([Gio.File.new_for_path(path).get_uri()], None,
                           GLib.SpawnFlags.SEARCH_PATH | GLib.SpawnFlags.DO_NOT_REAP_CHILD,
                           None, None, lambda info, pid, *data: started.append(pid), None)
pid = started[0]
# Until the child has become the game (a zombie has no program: a game that
# ended at once fails here).
deadline = time.monotonic() + 30
while True:
    try:
        if os.readlink(f"/proc/{pid}/exe") == game:
            break
    except OSError:
        pass
    if time.monotonic() > deadline:
        os.kill(pid, signal.SIGKILL)
        sys.exit("the entry did not start the game")
    time.sleep(0.05)
with open(f"/proc/{pid}/cmdline", "rb") as f:
    argv = [a.decode() for a in f.read().split(b"\0")[:-1]]
os.kill(pid, signal.SIGKILL)
os.waitpid(pid, 0)
print("started:", argv)
if argv[1:] != [path]:
    sys.exit(f"the game got {argv[1:]}, not [{path!r}]")
PY
    fail "$(cat "$scratch/launch.log")"
cat "$scratch/launch.log"
echo "PASS: .puckrush files and replays without the extension are $type, opened by the game"
