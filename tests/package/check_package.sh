#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from this build tree, as `cmake --build build
# --target package` does, and checks it: its name and fields, its file list
# and owners, lintian, and the game unpacked from it answering --version.
# Usage: check_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2

for tool in dpkg-deb dpkg-shlibdeps lintian file; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

if ! cmake --build "$build" --target package >"$scratch/package.log" 2>&1; then
    cat "$scratch/package.log"
    fail "building the package"
fi
deb="$build/puckrush_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"

# The control fields; the dependencies come from dpkg-shlibdeps.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = puckrush ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6multimedia6 libqt6svg6; do
    [[ ", $(field Depends)," == *", $library "* ]] || fail "Depends lacks $library: $(field Depends)"
done
[ "$(field Description | wc -l)" -ge 3 ] || fail "no long description"

# Every file belongs to root, and each lands in a place of its own.
dpkg-deb --contents "$deb" >"$scratch/contents"
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$scratch/contents" ||
    fail "files not owned by root/root"
sed -E 's/^([^ ]+ +){5}//; s|^\./|/|; s|/$||' "$scratch/contents" | sort >"$scratch/paths"
expected=(
    /usr/games/puckrush
    /usr/bin/puckrush-trace
    "/usr/share/games/puckrush/sounds/Get Ready to Rumble.wav"
    /usr/share/games/puckrush/sounds/dodge.wav
    /usr/share/applications/org.example.puckrush.desktop
    /usr/share/metainfo/org.example.puckrush.metainfo.xml
    /usr/share/icons/hicolor/scalable/apps/org.example.puckrush.svg
    /usr/share/man/man6/puckrush.6.gz
    /usr/share/man/man1/puckrush-trace.1.gz
    /usr/share/doc/puckrush/copyright
    /usr/share/doc/puckrush/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/org.example.puckrush.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" "$scratch/paths" || fail "missing from the package: $path"
done
[ "$(grep -c '^/usr/share/games/puckrush/sounds/.*\.wav$' "$scratch/paths")" -eq 42 ] ||
    fail "not 42 cue files"
if grep -vE '^/usr(/(games(/puckrush)?|bin(/puckrush-trace)?|share(/(games(/puckrush(/.*)?)?|applications(/.*)?|metainfo(/.*)?|icons(/.*)?|man(/.*)?|doc(/puckrush(/.*)?)?))?))?$' \
    "$scratch/paths" >"$scratch/stray"; then
    fail "files in unexpected places: $(tr '\n' ' ' <"$scratch/stray")"
fi
grep -q '^-rwxr-xr-x root/root .* \./usr/games/puckrush$' "$scratch/contents" ||
    fail "the game is not an executable 0755 file"

# Lintian: errors fail the check; the warnings are listed.
if ! lintian --fail-on error --tag-display-limit 0 "$deb" >"$scratch/lintian" 2>&1; then
    cat "$scratch/lintian"
    fail "lintian found errors"
fi
sed 's/^/lintian: /' "$scratch/lintian"

# The unpacked package: the game answers, and the files say what they should.
root="$scratch/root"
dpkg --extract "$deb" "$root"
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/games/puckrush" --version)
[ "$answer" = "puckrush $version" ] || fail "unpacked game --version: $answer"
answer=$("$root/usr/bin/puckrush-trace" --version)
[ "$answer" = "puckrush-trace $version" ] || fail "unpacked trace tool --version: $answer"
grep -qx 'Exec=/usr/games/puckrush' "$root/usr/share/applications/org.example.puckrush.desktop" ||
    fail "the desktop entry does not start /usr/games/puckrush"
for size in 16 22 24 32 48 64 128 256; do
    file "$root/usr/share/icons/hicolor/${size}x${size}/apps/org.example.puckrush.png" |
        grep -q "PNG image data, $size x $size," || fail "the ${size}x${size} icon is not so big"
done
# The release named everywhere is this version.
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\"" \
    "$root/usr/share/metainfo/org.example.puckrush.metainfo.xml" ||
    fail "the metainfo has no dated release $version"
zcat "$root/usr/share/doc/puckrush/changelog.gz" | head -n 1 | grep -qF "puckrush ($version)" ||
    fail "the changelog does not start with $version"
zcat "$root/usr/share/man/man6/puckrush.6.gz" | head -n 1 | grep -qF "\"Puckrush $version\"" ||
    fail "the manual page does not name $version"
echo "package $(basename "$deb") checked"
