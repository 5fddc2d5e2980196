#!/usr/bin/env bash
# The Debian package, as `make package` makes it, into a folder of the tests' own so that the
# build folder's package and the tests never overwrite each other.
# usage: make_package.sh BUILD_DIR OUT_DIR
set -eu
build=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    exit 1
}
debs=("$out"/seasons_*.deb)
[ -f "${debs[0]}" ] || { echo "no package in $out"; cat "$out/cpack.log"; exit 1; }
echo "package: ${debs[0]}"
dpkg-deb --info "${debs[0]}" control
