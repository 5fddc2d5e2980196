#!/usr/bin/env bash
# The command line's exit codes and messages: 2 for a run that cannot be made, 1 for a failed
# expectation, each with its own message.
# usage: run-cli.sh SEASONS SCRATCH_DIR
set -u
seasons=$1 scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch/folder.play"
printf 'start\nexpect scene Level1\n' > "$scratch/ok.play"
printf 'start\nexpect scene Level7\n' > "$scratch/fails.play"
failed=0 passed=0
# expect RC TEXT ARGS...: exit code RC and TEXT somewhere in the output.
expect() {
    local rc=$1 text=$2
    shift 2
    local out
    out=$("$seasons" "$@" --data-dir "$scratch/data" 2>&1)
    local got=$?
    if [ "$got" -ne "$rc" ] || [[ "$out" != *"$text"* ]]; then
        echo "FAIL: seasons $* -> exit $got (wanted $rc, \"$text\"): $out"
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
}
expect 0 "" --headless --script "$scratch/ok.play"
expect 1 "expected scene Level7" --headless --script "$scratch/fails.play"
expect 2 "is a folder, not a file" --headless --script "$scratch/folder.play"
expect 2 "no such file" --headless --script "$scratch/absent.play"
expect 2 "not \"64x64junk\"" --headless --script "$scratch/ok.play" --screenshot "$scratch/o.png" --size 64x64junk
expect 2 "not \"4294967360x64\"" --headless --script "$scratch/ok.play" --screenshot "$scratch/o.png" --size 4294967360x64
expect 2 "not an empty one" --headless --script "$scratch/ok.play" --screenshot ""
expect 2 "screenshot failed" --headless --script "$scratch/ok.play" --screenshot "$scratch/folder.play"
expect 2 "not an empty one" --check --data-dir ""
expect 2 "unknown option" --frobnicate
expect 2 "is not an assets folder (it holds no build.json)" --check --assets "$scratch"
# Started from any folder, it finds its assets (beside it, else in the source tree).
if (cd "$scratch" && "$seasons" --check >/dev/null 2>&1); then
    passed=$((passed + 1))
else
    echo "FAIL: seasons --check from $scratch did not find the assets"
    failed=$((failed + 1))
fi
echo "cli: $passed passed, $failed failed"
rm -rf "$scratch"
[ "$failed" -eq 0 ]
