#!/usr/bin/env bash
# Debian's package checker on the package: no errors; its warnings and notes are printed for
# the log.
# usage: lintian.sh PACKAGE_DIR
set -u
. "$(dirname "$0")/lib.sh"
deb=$(find_deb "$1") || exit 1
need lintian || exit 1
out=$(lintian --fail-on error --display-info --tag-display-limit 0 "$deb" 2>&1)
rc=$?
echo "$out" | grep -v "running with root privileges is not recommended"
echo "lintian: $(grep -c '^E: ' <<<"$out") errors, $(grep -c '^W: ' <<<"$out") warnings, $(grep -c '^I: ' <<<"$out") notes"
exit "$rc"
