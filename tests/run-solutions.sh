#!/usr/bin/env bash
# Every level's own solution solves it from a fresh install, in both component orders.
# usage: run-solutions.sh SEASONS DATA_DIR
set -eu
seasons=$1 data=$2
rm -rf "$data"
"$seasons" --verify-solutions --data-dir "$data/forward"
"$seasons" --verify-solutions --data-dir "$data/reverse" --reverse-order
