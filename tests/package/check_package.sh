#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages, as a distribution would build and ship them: built with
# dpkg-buildpackage from a clean clone of this checkout (its committed state),
# checked (fields, files, lintian, hardening-check, no embedded fonts),
# installed with apt-get, tried with the autopkgtest tests, then removed and
# purged: nothing of them may be left, and the player's files stay untouched.
#
# Installing needs root; without it the test stops after the checks of the
# built packages and reports itself skipped. It never touches a puckrush that
# was installed before it (skipped), and the exit trap purges what it
# installed (and the dependencies apt-get pulled in) even when a check fails.
#
# Usage: check_package.sh SOURCE_DIR VERSION
set -euo pipefail
source_dir=$1 version=$2
packages=(puckrush puckrush-trace)

skip() {
    echo "SKIPPED: $*"
    exit 77
}
fail() {
    echo "FAIL: $*"
    exit 1
}

for tool in git dpkg-buildpackage dpkg-checkbuilddeps dh lintian hardening-check file \
    apt-get xvfb-run xdotool pulseaudio inotifywait python3 gio update-mime-database \
    update-desktop-database; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
for package in "${packages[@]}"; do
    state=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ -z "$state" ] || [ "$state" = not-installed ] ||
        skip "$package is already on this machine ($state); it is not this test's to touch"
done

scratch=$(mktemp -d)
# Run by root, some tests of the build drop to the user nobody, who must be
# able to reach the test programs in the build folder.
chmod 711 "$scratch"
installed=no
# The machine's packages before: whatever is new at the end was installed here.
dpkg-query -W -f='${Package}:${Architecture} ${db:Status-Status}\n' | sort >"$scratch/before"
restore() {
    if [ "$installed" = yes ]; then
        echo "restoring the machine: purging ${packages[*]}"
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${packages[@]}" >/dev/null 2>&1 ||
            dpkg --purge "${packages[@]}" >/dev/null 2>&1 || true
        dpkg-query -W -f='${Package}:${Architecture} ${db:Status-Status}\n' | sort >"$scratch/after"
        mapfile -t pulled < <(comm -13 "$scratch/before" "$scratch/after" |
            awk '$2 != "not-installed" { print $1 }')
        if [ "${#pulled[@]}" -gt 0 ]; then
            DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${pulled[@]}" >/dev/null 2>&1 || true
        fi
    fi
    rm -rf "$scratch"
}
trap restore EXIT
trap 'exit 1' INT TERM

# ---- build from a clean clone

src="$scratch/src/puckrush"
git clone -q "$source_dir" "$src"
if [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]; then
    echo "note: the checkout has uncommitted changes; the packages are built from its last commit"
fi
(cd "$src" && dpkg-checkbuilddeps) || fail "build dependencies missing (scripts/setup.sh installs them)"
[ "$(cd "$src" && dpkg-parsechangelog -S Version)" = "$version" ] ||
    fail "debian/changelog names $(cd "$src" && dpkg-parsechangelog -S Version), the build $version"
started=$SECONDS
# Bounded well inside the test's own timeout, so that this script, not a kill
# from ctest, ends a build that hangs.
if ! (cd "$src" && DEB_BUILD_OPTIONS="parallel=$(nproc)" timeout 2700 dpkg-buildpackage -us -uc) \
    >"$scratch/build.log" 2>&1; then
    grep -B 2 -A 12 -E 'FAIL!|\*\*\*(Failed|Timeout|Exception)|\[  FAILED  \]' "$scratch/build.log" | head -n 200
    tail -n 60 "$scratch/build.log"
    fail "dpkg-buildpackage failed"
fi
echo "dpkg-buildpackage took $((SECONDS - started)) s"
# Each compile line carries the hardening flags of dpkg-buildflags.
grep -q -- '-D_FORTIFY_SOURCE=2.*-fstack-protector-strong\|-fstack-protector-strong.*-D_FORTIFY_SOURCE=2' \
    "$scratch/build.log" || fail "the compiler did not get the hardening flags"
grep -q -- '-Wl,-z,relro -Wl,-z,now' "$scratch/build.log" || fail "the linker did not get RELRO and BIND_NOW"

arch=$(dpkg --print-architecture)
game_deb="$scratch/src/puckrush_${version}_${arch}.deb"
trace_deb="$scratch/src/puckrush-trace_${version}_${arch}.deb"
changes="$scratch/src/puckrush_${version}_${arch}.changes"
for f in "$game_deb" "$trace_deb" "$changes" "$scratch/src/puckrush_${version}.dsc"; do
    [ -f "$f" ] || fail "no $(basename "$f")"
done
echo "packages built:"
(cd "$scratch/src" && ls -l -- *.deb *.dsc *.tar.* | awk '{ print "  " $5, $NF }')

# ---- the packages' fields and files

field() { dpkg-deb --field "$1" "$2"; }
check_fields() {
    local deb=$1 package=$2 section=$3
    shift 3
    [ "$(field "$deb" Package)" = "$package" ] || fail "Package: $(field "$deb" Package)"
    [ "$(field "$deb" Version)" = "$version" ] || fail "$package Version: $(field "$deb" Version)"
    [ "$(field "$deb" Section)" = "$section" ] || fail "$package Section: $(field "$deb" Section)"
    [ "$(field "$deb" Description | wc -l)" -ge 3 ] || fail "$package has no long description"
    local depends=", $(field "$deb" Depends)," dependency
    for dependency in "$@"; do
        [[ "$depends" == *", $dependency"[\ ,]* ]] || fail "$package Depends lacks $dependency: $depends"
    done
}
check_fields "$game_deb" puckrush games libc6 libstdc++6 libqt6core6 libqt6widgets6 \
    libqt6multimedia6 libqt6svg6 libqt6sql6-sqlite libsdl2-2.0-0 fonts-comic-neue fonts-liberation2
check_fields "$trace_deb" puckrush-trace devel libc6 libstdc++6
if dpkg-deb --field "$trace_deb" Depends | grep -q qt; then
    fail "the trace tool depends on Qt"
fi

# paths DEB: every path the package holds, one per line.
paths() { dpkg-deb --contents "$1" | sed -E 's/^([^ ]+ +){5}//; s|^\./|/|; s| -> .*||; s|/$||' | sort; }
paths "$game_deb" >"$scratch/game.paths"
paths "$trace_deb" >"$scratch/trace.paths"
expected=(
    /usr/games/puckrush
    "/usr/share/games/puckrush/sounds/Get Ready to Rumble.wav"
    /usr/share/games/puckrush/sounds/dodge.wav
    /usr/share/applications/org.example.puckrush.desktop
    /usr/share/metainfo/org.example.puckrush.metainfo.xml
    /usr/share/mime/packages/org.example.puckrush.xml
    /usr/share/icons/hicolor/scalable/apps/org.example.puckrush.svg
    /usr/share/man/man6/puckrush.6.gz
    /usr/share/doc/puckrush/copyright
    /usr/share/doc/puckrush/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/org.example.puckrush.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" "$scratch/game.paths" || fail "missing from puckrush: $path"
done
for path in /usr/bin/puckrush-trace /usr/share/man/man1/puckrush-trace.1.gz \
    /usr/share/doc/puckrush-trace/copyright /usr/share/doc/puckrush-trace/changelog.gz; do
    grep -qxF "$path" "$scratch/trace.paths" || fail "missing from puckrush-trace: $path"
done
[ "$(grep -c '^/usr/share/games/puckrush/sounds/.*\.wav$' "$scratch/game.paths")" -eq 42 ] ||
    fail "not 42 cue files"
if grep -E '/usr/bin|fonts|\.(ttf|otf)$' "$scratch/game.paths"; then
    fail "puckrush holds the above"
fi
if grep -vxE '|/usr|/usr/bin|/usr/bin/puckrush-trace|/usr/share|/usr/share/man|/usr/share/man/man1|/usr/share/man/man1/puckrush-trace\.1\.gz|/usr/share/doc|/usr/share/doc/puckrush-trace(/.*)?' \
    "$scratch/trace.paths"; then
    fail "puckrush-trace holds the above besides the tool, its manual page and its doc folder"
fi
for deb in "$game_deb" "$trace_deb"; do
    dpkg-deb --contents "$deb" | awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' ||
        fail "files not owned by root/root in $(basename "$deb")"
done

# ---- lintian and hardening-check

echo "lintian --pedantic -I -E on the source and binary packages:"
if ! lintian --pedantic -I -E --fail-on error,warning --tag-display-limit 0 \
    "$changes" >"$scratch/lintian" 2>&1; then
    sed 's/^/  /' "$scratch/lintian"
    fail "lintian found errors or warnings"
fi
sed 's/^/  /' "$scratch/lintian"

root="$scratch/root"
for deb in "$game_deb" "$trace_deb"; do
    dpkg --extract "$deb" "$root"
done
elves=0
while IFS= read -r -d '' f; do
    file -b "$f" | grep -q '^ELF' || continue
    elves=$((elves + 1))
    # Control-flow protection (IBT/SHSTK) is not asked: dpkg-buildflags of
    # Debian 12 has no flag for it, and its C start files carry no such
    # property, so no program linked there can show it.
    hardening-check --nocfprotection "$f" | sed "s|$root||" ||
        fail "hardening-check failed on ${f#"$root"}"
done < <(find "$root" -type f -print0)
[ "$elves" -eq 2 ] || fail "$elves ELF files, not 2"

# ---- installed: the tests of the installed packages

# The player's own files, which neither installing nor purging may touch.
player="$scratch/player"
mkdir -p "$player/.config/puckrush" "$player/.local/share/puckrush"
printf '[General]\nnickname="Ada"\npick="Pobbin"\nopponent="Tobbo"\ngames="1"\n' \
    >"$player/.config/puckrush/puckrush.conf"
python3 -c 'import sqlite3, sys; sqlite3.connect(sys.argv[1]).execute("CREATE TABLE matches (id INTEGER PRIMARY KEY)")' \
    "$player/.local/share/puckrush/records.sqlite"
snapshot() { (cd "$player" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
snapshot >"$scratch/player.before"

if [ "$(id -u)" -ne 0 ]; then
    skip "the packages are built and checked; installing them needs root"
fi
installed=yes
HOME="$player" DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "$game_deb" "$trace_deb" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "apt-get install failed"; }
for package in "${packages[@]}"; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$package")" = installed ] ||
        fail "$package is not installed"
done
[ "$(/usr/games/puckrush --version)" = "puckrush $version" ] || fail "installed game --version"
[ "$(puckrush-trace --version)" = "puckrush-trace $version" ] || fail "installed trace tool --version"
# A replay file is of the game's type once shared-mime-info's trigger has
# rebuilt the MIME database, and no longer once the game is purged; the
# trigger of desktop-file-utils gives the type to the game.
mkdir -p "$scratch/mime/data"
printf '{"puckrush-replay": 1, "engine": 1}\n' >"$scratch/mime/shared"
replay_type() {
    XDG_DATA_HOME="$scratch/mime/data" GIO_USE_VFS=local \
        gio info -a standard::content-type "$scratch/mime/shared" | sed -n 's/^ *standard::content-type: //p'
}
[ "$(replay_type)" = application/x-puckrush-replay ] ||
    fail "an installed game's replay file is $(replay_type), not application/x-puckrush-replay"
grep -qx 'application/x-puckrush-replay=\(.*;\)\?org\.example\.puckrush\.desktop;.*' \
    /usr/share/applications/mimeinfo.cache ||
    fail "the desktop's MIME cache does not give replay files to the game"

echo "autopkgtest smoke test:"
mkdir "$scratch/autopkgtest"
(cd "$src" && AUTOPKGTEST_TMP="$scratch/autopkgtest" debian/tests/smoke) || fail "the smoke test failed"
(cd "$src" && AUTOPKGTEST_TMP="$scratch/autopkgtest" debian/tests/trace-golden) ||
    fail "the trace tool's golden test failed"

# No font inside the program: with fontconfig shown an empty folder, the game
# finds neither family and says so on stderr.
mkdir "$scratch/nofonts" "$scratch/fchome"
cat >"$scratch/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><dir>$scratch/nofonts</dir><cachedir>$scratch/fchome</cachedir></fontconfig>
EOF
HOME="$scratch/fchome" XDG_CONFIG_HOME="$scratch/fchome" XDG_DATA_HOME="$scratch/fchome" \
    FONTCONFIG_FILE="$scratch/fonts.conf" QT_QPA_PLATFORM=offscreen \
    /usr/games/puckrush >"$scratch/nofonts.log" 2>&1 &
game=$!
deadline=$((SECONDS + 30))
until [ "$(grep -c 'the font' "$scratch/nofonts.log")" -ge 2 ]; do
    kill -0 "$game" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.1
done
# The probe has said what it was started for; it is ended without ceremony.
kill -KILL "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
for family in "Comic Neue" "Liberation Sans"; do
    grep -qF "the font $family is not installed" "$scratch/nofonts.log" ||
        fail "without system fonts the game did not miss $family: $(cat "$scratch/nofonts.log")"
done
echo "no embedded fonts:"
grep 'the font' "$scratch/nofonts.log" | sed 's/^/  /'

# ---- removed and purged: nothing left (the trap has nothing more to do)

# As the player (their home), so that a maintainer script reaching into it shows.
HOME="$player" DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "${packages[@]}" >/dev/null 2>&1 ||
    fail "apt-get remove failed"
# apt-get no longer knows packages that came from files once they are
# removed; dpkg purges what is left of them.
HOME="$player" dpkg --purge "${packages[@]}" >/dev/null 2>&1 || fail "dpkg --purge failed"
installed=no
for package in "${packages[@]}"; do
    state=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ -z "$state" ] || [ "$state" = not-installed ] || fail "$package is still $state"
done
while IFS= read -r path; do
    if [ -d "$root$path" ] && [ ! -L "$root$path" ]; then
        continue # folders such as /usr/share/icons are shared with other packages
    fi
    if [ -e "$path" ] || [ -L "$path" ]; then
        fail "left after purge: $path"
    fi
done < <(cat "$scratch/game.paths" "$scratch/trace.paths")
for dir in /usr/share/games/puckrush /usr/share/doc/puckrush /usr/share/doc/puckrush-trace; do
    if [ -e "$dir" ]; then
        fail "left after purge: $dir"
    fi
done
snapshot >"$scratch/player.after"
diff "$scratch/player.before" "$scratch/player.after" || fail "the player's files changed"
[ "$(replay_type)" != application/x-puckrush-replay ] || fail "the replay file's type is left after purge"
echo "PASS: built, checked, installed, smoke-tested, removed and purged; the player's files untouched"
