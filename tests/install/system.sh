#!/usr/bin/env bash
# The package installed for real, played, and removed with nothing left behind. As root (as CI
# runs) it goes into this machine with `apt-get install ./seasons_*.deb`; otherwise, or when a
# seasons package is already installed here (a player's own, left alone), into a scratch root with
# `dpkg --root`, where the game runs on this machine's libraries. With neither apt-get as root nor
# dpkg, the test is skipped.
# usage: system.sh PACKAGE_DIR SCRATCH_DIR
set -u
. "$(dirname "$0")/lib.sh"
deb=$(find_deb "$1") || exit 1
scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch"

state=$(dpkg-query -W -f='${db:Status-Status}' seasons 2>/dev/null) || state=not-installed
if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1 && [ "$state" = not-installed ]; then
    mode=apt
elif command -v dpkg >/dev/null 2>&1; then
    mode=root
    [ "$state" = not-installed ] || echo "a seasons package is $state here: left alone"
else
    echo "skip: no dpkg here, and not root with apt-get: the package cannot be installed"
    exit 77
fi
echo "installing $deb ($mode)"
depends_installed "$deb" || exit 1

# The package's own paths (folders end in /), and which of them were there before it came.
dpkg-deb --contents "$deb" | awk '{print substr($6, 2)}' | grep -v '^/$' >"$scratch/paths"

failed=0
fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}

if [ "$mode" = apt ]; then
    prefix=""
    while read -r p; do [ -e "$p" ] && echo "$p"; done <"$scratch/paths" >"$scratch/there-before"
    apt() {
        DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@" \
            >>"$scratch/apt.log" 2>&1
    }
    remove() { apt purge seasons; }
    # Whatever happens below, the machine does not keep the test's package.
    trap 'dpkg-query -W -f="\${db:Status-Status}" seasons 2>/dev/null | grep -qv not-installed &&
          remove' EXIT
    apt install --no-install-recommends "$deb" || { cat "$scratch/apt.log"; exit 1; }
    verify=$(dpkg --verify seasons 2>&1) || fail "dpkg --verify: $verify"
else
    prefix=$scratch/root
    mkdir -p "$prefix/var/lib/dpkg/info" "$prefix/var/lib/dpkg/updates" "$prefix/var/log"
    touch "$prefix/var/lib/dpkg/status" "$prefix/var/lib/dpkg/available"
    : >"$scratch/there-before"
    force=(--force-depends)  # the dependencies are this machine's, checked above
    [ "$(id -u)" -eq 0 ] || force+=(--force-not-root)
    scratch_dpkg() {
        PATH="$PATH:/usr/sbin:/sbin" dpkg --root="$prefix" --log="$prefix/var/log/dpkg.log" \
            "${force[@]}" "$@" >>"$scratch/dpkg.log" 2>&1
    }
    remove() { scratch_dpkg --purge seasons; }
    scratch_dpkg --install "$deb" || { cat "$scratch/dpkg.log"; exit 1; }
fi

# Played as a player would start it: the installed game, from a folder far from the build.
game=$prefix/usr/games/seasons
[ -x "$game" ] || fail "no $game after the install"
play_from_elsewhere "$game" "$scratch" || failed=$((failed + 1))
added=$(comm -13 <(sort "$scratch/paths" | sed 's|/$||') \
    <(find "$prefix/usr/share/seasons" | sed "s|^$prefix||" | sort))
[ -z "$added" ] || fail "the game wrote into its installed assets: $added"

remove || fail "the package did not come off: $(tail -5 "$scratch"/*.log)"
if [ "$mode" = apt ]; then
    trap - EXIT
    state=$(dpkg-query -W -f='${db:Status-Status}' seasons 2>/dev/null) || state=not-installed
    [ "$state" = not-installed ] || fail "after the purge the package is $state"
    left=$(while read -r p; do
        grep -qxF "$p" "$scratch/there-before" || [ ! -e "$p" ] || echo "$p"
    done <"$scratch/paths")
else
    left=$(cd "$prefix" && find . -mindepth 1 ! -path './var' ! -path './var/*')
fi
[ -z "$left" ] || fail "left behind after the removal: $left"

echo "system install ($mode): $failed failed"
[ "$failed" -eq 0 ] && rm -rf "$scratch"
[ "$failed" -eq 0 ]
