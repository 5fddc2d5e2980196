# Shared steps of the install tests (sourced).

# The one package that make_package.sh left in DIR.
find_deb() {
    local debs=("$1"/seasons_*.deb)
    if [ ! -f "${debs[0]}" ]; then
        echo "no package in $1 (the install.package test makes it)" >&2
        return 1
    fi
    echo "${debs[0]}"
}

# Fails with a pointer to scripts/install-deps when a tool the tests need is missing.
need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 && continue
        echo "FAIL: $tool is not installed (scripts/install-deps installs it)"
        return 1
    done
}

# Starts an installed SEASONS headless on a play script from a folder of its own under SCRATCH,
# far from the source tree and the build folder, with HOME and XDG_DATA_HOME in SCRATCH: it must
# find its assets from its own place, pass the script, and keep the player's data in
# $XDG_DATA_HOME/seasons and nowhere else.
play_from_elsewhere() {
    local seasons=$1 scratch=$2
    rm -rf "$scratch/elsewhere" "$scratch/home" "$scratch/xdg"
    mkdir -p "$scratch/elsewhere" "$scratch/home" "$scratch/xdg"
    printf 'start\nexpect scene Level1\n' >"$scratch/elsewhere/first.play"
    local out rc
    out=$(cd "$scratch/elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" \
        XDG_DATA_HOME="$scratch/xdg" "$seasons" --headless --script first.play 2>&1)
    rc=$?
    if [ "$rc" -ne 0 ]; then
        echo "FAIL: $seasons --headless --script first.play from $scratch/elsewhere: exit $rc: $out"
        return 1
    fi
    if [ ! -f "$scratch/xdg/seasons/settings.json" ]; then
        echo "FAIL: the player's data is not in \$XDG_DATA_HOME/seasons: $(find "$scratch/xdg")"
        return 1
    fi
    local stray
    stray=$(find "$scratch/home" "$scratch/elsewhere" -mindepth 1 ! -name first.play)
    if [ -n "$stray" ]; then
        echo "FAIL: the game wrote outside its data folder: $stray"
        return 1
    fi
    echo "played from $scratch/elsewhere: $seasons, data in \$XDG_DATA_HOME/seasons"
}

# Whether this machine's installed packages satisfy the package's Depends (each alternative list
# by one of its members, at the version asked), as apt would have them.
depends_installed() {
    local deb=$1 missing="" dep alt name op version have ok
    IFS=',' read -ra deps <<<"$(dpkg-deb --field "$deb" Depends)"
    for dep in "${deps[@]}"; do
        ok=0
        IFS='|' read -ra alts <<<"$dep"
        for alt in "${alts[@]}"; do
            read -r name op version <<<"$(sed -E 's/[()]//g' <<<"$alt")"
            have=$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null) || continue
            [[ "$have" == "install ok installed "* ]] || continue
            if [ -z "$op" ] || dpkg --compare-versions "${have##* }" "$op" "$version"; then
                ok=1
                break
            fi
        done
        [ "$ok" -eq 1 ] || missing+="${dep# } "
    done
    if [ -n "$missing" ]; then
        echo "FAIL: the package's dependencies are not all installed here: $missing"
        return 1
    fi
}
