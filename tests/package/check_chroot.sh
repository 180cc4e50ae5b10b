#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The source package builds as a Debian buildd builds it: in a clean bookworm
# chroot (mmdebstrap --variant=buildd from Debian's archive) that holds only
# build-essential and what apt-get build-dep installs from the .dsc, by a user
# who is not root. Three builds, each in a fresh copy of one chroot tarball:
#
#   normal   the build with the tests debian/rules selects: it must pass
#   nocheck  DEB_BUILD_OPTIONS=nocheck with the nocheck build profile, the
#            Build-Depends resolved with that profile (no <!nocheck> package
#            installed but as another's dependency): it must pass
#   missing  debian/control without one Build-Depends that nothing else pulls
#            in: the build must fail, at configure, for want of that package
#
# The third build shows that the first two would fail had Build-Depends a gap.
# Everything is written inside the test's temporary folder: mmdebstrap runs in
# unshare mode, so the chroot's mounts live in a mount namespace of its own
# and end with it, however the test ends. The downloaded packages are kept
# there between the builds, so each is fetched once. Without mmdebstrap, user
# namespaces or the archive, the test reports itself skipped in one line.
#
# Usage: check_chroot.sh SOURCE_DIR VERSION
set -euo pipefail
source_dir=$1 version=$2
suite=bookworm
mirrors=(
    "deb http://deb.debian.org/debian $suite main"
    "deb http://deb.debian.org/debian $suite-updates main"
    "deb http://deb.debian.org/debian-security $suite-security main"
)
# Only qt6-base-dev's Recommends would bring it, and a buildd installs no
# Recommends; CMake's Qt6Charts package needs it.
removed=libqt6opengl6-dev

skip() {
    echo "SKIPPED: $*"
    exit 77
}
fail() {
    echo "FAIL: $*"
    exit 1
}

for tool in git mmdebstrap dpkg-source unshare timeout; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
# Unshare mode: as root, mount and pid namespaces; as another user, a user
# namespace besides, with subordinate ids for the chroot's users.
if [ "$(id -u)" -eq 0 ]; then
    unshare --mount --pid --fork true 2>/dev/null || skip "no mount namespace can be made here"
else
    unshare --user --map-root-user true 2>/dev/null || skip "no user namespace can be made here"
    for file in /etc/subuid /etc/subgid; do
        grep -q "^$(id -un):" "$file" 2>/dev/null || skip "$(id -un) has no entry in $file"
    done
    command -v newuidmap >/dev/null || skip "newuidmap is not installed (uidmap)"
fi

scratch=$(mktemp -d)
cleanup() {
    # As another user than root, the chroot's files belong to subordinate ids
    # that only the user namespace can remove.
    rm -rf "$scratch" 2>/dev/null || mmdebstrap --unshare-helper rm -rf "$scratch" || true
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# mmdebstrap makes its chroots under TMPDIR.
export TMPDIR="$scratch"
# One deadline for the whole test, well inside its ctest timeout, so that this
# script ends a build that hangs and cleans up after it.
deadline=$((SECONDS + 3300))
# left: sets remaining to the seconds left, or fails when none are.
left() {
    remaining=$((deadline - SECONDS))
    [ "$remaining" -gt 0 ] || fail "out of time"
}

# mmdebstrap_failed LOG STATUS WHAT: ends the test after mmdebstrap failed
# with STATUS: out of time, skipped when the archive could not be reached,
# else failed with WHAT and the end of the log.
mmdebstrap_failed() {
    [ "$2" -ne 124 ] || fail "$3: out of time"
    if grep -qE 'Failed to fetch|Temporary failure resolving|Could not resolve|Unable to connect|Network is unreachable' "$1"; then
        skip "Debian's archive cannot be reached from here"
    fi
    tail -n 40 "$1"
    fail "$3"
}

# ---- the source packages, from the checkout's last commit

if [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]; then
    echo "note: the checkout has uncommitted changes; the source package is made from its last commit"
fi
# source_package DIR: exports the last commit into DIR/puckrush and makes the
# source package beside it; with a package name after DIR, that line is first
# taken out of debian/control's Build-Depends.
source_package() {
    local dir=$1 drop=${2:-}
    mkdir -p "$dir/puckrush"
    git -C "$source_dir" archive HEAD | tar -x -C "$dir/puckrush"
    if [ -n "$drop" ]; then
        grep -qx " $drop," "$dir/puckrush/debian/control" ||
            fail "debian/control has no Build-Depends line \" $drop,\" to take out"
        sed -i "/^ $drop,\$/d" "$dir/puckrush/debian/control"
    fi
    (cd "$dir" && dpkg-source --build puckrush >/dev/null) || fail "dpkg-source could not make the source package"
    [ -f "$dir/puckrush_$version.dsc" ] || fail "no puckrush_$version.dsc (debian/changelog names another version)"
}
source_package "$scratch/normal"
source_package "$scratch/missing" "$removed"

# The packages the nocheck profile leaves out.
mapfile -t check_only < <(sed -n '/^Build-Depends:/,/^[^ ]/ s/^ \([^ ,]*\) <!nocheck>,$/\1/p' \
    "$scratch/normal/puckrush/debian/control")
[ "${#check_only[@]}" -gt 0 ] || fail "no <!nocheck> package found in Build-Depends"

# ---- the chroot, made once

# The tarball keeps the package lists, so that the three builds resolve their
# Build-Depends against one state of the archive without fetching the lists
# again, and holds no device files (as another user than root, tar could not
# make them): each build's chroot gets its /dev from mmdebstrap.
started=$SECONDS
left
timeout "$remaining" mmdebstrap --mode=unshare --variant=buildd --skip=output/dev \
    --skip=cleanup/apt/lists "$suite" "$scratch/base.tar" "${mirrors[@]}" >"$scratch/base.log" 2>&1 ||
    mmdebstrap_failed "$scratch/base.log" $? "mmdebstrap could not make the $suite chroot"
echo "chroot ($suite, buildd) made in $((SECONDS - started)) s"
mkdir "$scratch/cache"

# What runs inside each chroot, as root: installs the Build-Depends of the
# .dsc with the profiles given, lists the packages installed and, of the
# packages named, those installed with the installed packages that depend on
# them (pkg or pkg:any); then builds the source package with dpkg-buildpackage as the user
# builder, in a clean environment as a buildd does, and notes its status and
# what it left.
# Usage there: inside.sh DEB_BUILD_OPTIONS DEB_BUILD_PROFILES PACKAGE...
cat >"$scratch/inside.sh" <<EOF
#!/bin/sh
set -e
options=\$1 profiles=\$2
shift 2
cd /build
apt-get build-dep --yes --no-install-recommends \${profiles:+--build-profiles="\$profiles"} \\
    /build/puckrush_$version.dsc
dpkg-query -W -f='\${Package} \${db:Status-Status}\\n' >installed
for package; do
    grep -qx "\$package installed" installed || continue
    echo "\$package:" \$(dpkg-query -W -f='\${db:Status-Status} \${Package}: \${Pre-Depends}, \${Depends},\\n' |
        grep '^installed ' | grep -E "[:,|] \$package(:any)?[ ,]" | cut -d' ' -f2 | tr -d ':')
done >pulled
useradd --create-home --user-group builder
chown builder:builder /build
status=0
runuser -u builder -- env -i PATH="\$PATH" HOME="\$(getent passwd builder | cut -d: -f6)" USER=builder \\
    LOGNAME=builder LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS="\$options" DEB_BUILD_PROFILES="\$profiles" \\
    sh -c 'dpkg-source --extract puckrush_$version.dsc src >/dev/null && cd src && dpkg-buildpackage -us -uc -b' ||
    status=\$?
echo \$status >status
ls >debs
EOF

# build CASE SRCDIR BUILD_OPTIONS PROFILES: runs inside.sh in a fresh chroot
# from the tarball on SRCDIR's source package; leaves CASE.log, the packages
# installed (CASE.installed), dpkg-buildpackage's status (CASE.status) and the
# files it left (CASE.debs) in the scratch folder. Fails the test when the
# Build-Depends cannot be installed.
build() {
    local case=$1 dir=$2 options=$3 profiles=$4 out="$scratch/$1"
    started=$SECONDS
    left
    timeout "$remaining" mmdebstrap --mode=unshare --variant=custom --skip=update \
        --setup-hook="tar-in $scratch/base.tar /" \
        --setup-hook='mkdir "$1/dev"' \
        --setup-hook="sync-in $scratch/cache /var/cache/apt/archives/" \
        --customize-hook='mkdir "$1/build"' \
        --customize-hook="copy-in $dir/puckrush_$version.dsc $dir/puckrush_$version.tar.xz $scratch/inside.sh /build" \
        --customize-hook="chroot \"\$1\" sh /build/inside.sh '$options' '$profiles' ${check_only[*]}" \
        --customize-hook="sync-out /var/cache/apt/archives $scratch/cache" \
        --customize-hook="download /build/installed $out.installed" \
        --customize-hook="download /build/pulled $out.pulled" \
        --customize-hook="download /build/status $out.status" \
        --customize-hook="download /build/debs $out.debs" \
        "$suite" /dev/null "${mirrors[@]}" >"$out.log" 2>&1 ||
        mmdebstrap_failed "$out.log" $? "$case: the chroot could not be set up or the Build-Depends not installed"
    echo "$case: Build-Depends installed and dpkg-buildpackage run in $((SECONDS - started)) s," \
        "status $(cat "$out.status")"
}

# installed CASE PACKAGE: PACKAGE was installed in CASE's chroot.
installed() { grep -qx "$2 installed" "$scratch/$1.installed"; }

# passed CASE: dpkg-buildpackage succeeded and left both binary packages.
passed() {
    local case=$1 arch
    arch=$(dpkg --print-architecture)
    if [ "$(cat "$scratch/$case.status")" != 0 ]; then
        grep -B 2 -A 12 -E 'FAIL!|\*\*\*(Failed|Timeout|Exception)|\[  FAILED  \]|CMake Error' \
            "$scratch/$case.log" | head -n 120
        tail -n 40 "$scratch/$case.log"
        fail "$case: dpkg-buildpackage failed in the clean chroot"
    fi
    for package in puckrush puckrush-trace; do
        grep -qx "${package}_${version}_$arch.deb" "$scratch/$case.debs" ||
            fail "$case: no ${package}_${version}_$arch.deb built"
    done
}

# ---- a Build-Depends taken out: the build fails at configure, for want of it

build missing "$scratch/missing" "parallel=$(nproc)" ""
! installed missing "$removed" || fail "missing: $removed was installed all the same"
[ "$(cat "$scratch/missing.status")" != 0 ] ||
    fail "missing: the build passed without $removed in Build-Depends"
grep -q 'Qt6Charts could not be found because dependency Qt6OpenGL' "$scratch/missing.log" || {
    tail -n 40 "$scratch/missing.log"
    fail "missing: the build failed, but not for want of Qt6OpenGL"
}
grep -q 'dh_auto_configure: error' "$scratch/missing.log" ||
    fail "missing: the build did not stop at configure"
echo "missing: without $removed, configure stops:"
grep -m 1 -A 1 'could not be found because dependency' "$scratch/missing.log" | sed 's/^ */  /'

# ---- the build with its tests

build normal "$scratch/normal" "parallel=$(nproc)" ""
for package in "${check_only[@]}"; do
    installed normal "$package" || fail "normal: $package (<!nocheck>) was not installed"
done
passed normal
grep -E '^[0-9]+% tests passed, 0 tests failed out of [1-9]' "$scratch/normal.log" ||
    fail "normal: ctest ran no test"

# ---- nocheck: no test built or run, nor what only the tests need installed

build nocheck "$scratch/normal" "nocheck parallel=$(nproc)" nocheck
# A <!nocheck> package may still come as a dependency of another one.
if grep -E ':$' "$scratch/nocheck.pulled"; then
    fail "nocheck: the above <!nocheck> packages were installed, needed by no other"
fi
[ "$(wc -l <"$scratch/nocheck.pulled")" -lt "${#check_only[@]}" ] ||
    fail "nocheck: every <!nocheck> package was installed"
sed 's/^/  kept as a dependency: /' "$scratch/nocheck.pulled"
passed nocheck
if grep -E 'tests passed|Test project' "$scratch/nocheck.log"; then
    fail "nocheck: tests ran"
fi
echo "PASS: the source package builds in a clean $suite chroot with and without nocheck," \
    "and fails at configure without $removed"
