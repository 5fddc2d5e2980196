#!/usr/bin/env bash
# Every level's solution played by keys alone solves it from a fresh install, in both component
# orders.
# usage: run-keys.sh SEASONS DATA_DIR
set -eu
seasons=$1 data=$2
rm -rf "$data"
"$seasons" --verify-keys --data-dir "$data/forward"
"$seasons" --verify-keys --data-dir "$data/reverse" --reverse-order
