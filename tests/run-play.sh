#!/usr/bin/env bash
# Runs one play script against the real game, headless, on a fresh data folder.
# usage: run-play.sh SEASONS SCRIPT DATA_DIR [--reverse-order]
set -eu
seasons=$1 script=$2 data=$3
shift 3
rm -rf "$data"
mkdir -p "$data"
exec "$seasons" --headless --script "$script" --data-dir "$data" "$@"
