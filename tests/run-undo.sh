#!/usr/bin/env bash
# On every level, undo and redo every move of its solution and undo a wrong move, in both
# component orders (one process each).
# usage: run-undo.sh SEASONS DATA_DIR
set -eu
seasons=$1 data=$2
rm -rf "$data"
"$seasons" --verify-undo --data-dir "$data/forward"
"$seasons" --verify-undo --data-dir "$data/reverse" --reverse-order
