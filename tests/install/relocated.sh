#!/usr/bin/env bash
# `cmake --install --prefix P` lays the game out as a desktop expects, and the installed game is
# relocatable: moved to another prefix and started from another folder, it finds the assets
# under that prefix from its own place, never the source tree of the build.
# usage: relocated.sh BUILD_DIR SCRATCH_DIR
set -u
. "$(dirname "$0")/lib.sh"
build=$1 scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch"
cmake --install "$build" --prefix "$scratch/first" >"$scratch/install.log" 2>&1 || {
    cat "$scratch/install.log"
    exit 1
}
failed=0
fail() {
    echo "FAIL: $*"
    failed=$((failed + 1))
}
for f in bin/seasons share/seasons/build.json share/man/man6/seasons.6.gz \
    share/doc/seasons/copyright; do
    [ -e "$scratch/first/$f" ] || fail "cmake --install put no $f in the prefix"
done
for d in share/applications share/metainfo share/icons/hicolor/48x48/apps \
    share/icons/hicolor/scalable/apps; do
    [ -n "$(ls -A "$scratch/first/$d" 2>/dev/null)" ] || fail "cmake --install put nothing in $d"
done
[ ! -e "$scratch/first/games" ] || fail "a plain install has the package's games/ folder"

mv "$scratch/first" "$scratch/moved"
find "$scratch/moved" | sort >"$scratch/before"
play_from_elsewhere "$scratch/moved/bin/seasons" "$scratch" || failed=$((failed + 1))
find "$scratch/moved" | sort >"$scratch/after"
diff "$scratch/before" "$scratch/after" >/dev/null || fail "the game wrote into its prefix"

# Without the prefix's assets it says where it looked, and does not fall back on the source tree.
mv "$scratch/moved/share/seasons" "$scratch/moved/share/seasons.away"
out=$(cd "$scratch/elsewhere" && "$scratch/moved/bin/seasons" --check 2>&1)
rc=$?
if [ "$rc" -ne 2 ] || [[ "$out" != *"$scratch/moved/share/seasons"* ]]; then
    fail "without its assets the moved game gave exit $rc: $out"
fi

echo "relocated: $failed failed"
[ "$failed" -eq 0 ] && rm -rf "$scratch"
[ "$failed" -eq 0 ]
