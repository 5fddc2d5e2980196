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
# A build without a front end (the node one) refuses every screenshot, and says why.
probe=$("$seasons" --headless --script "$scratch/ok.play" --screenshot "$scratch/probe.png" \
    --size 64x64 --data-dir "$scratch/data" 2>&1)
if [[ "$probe" == *"no front end"* ]]; then
    expect 2 "this build has no front end for --screenshot" --headless --script "$scratch/ok.play" --screenshot "$scratch/o.png"
else
    expect 2 "screenshot failed" --headless --script "$scratch/ok.play" --screenshot "$scratch/folder.play"
    # Every failed write is exit 2 with the reason, and leaves no half picture; a pipe never hangs.
    expect 2 "cannot write /dev/full: not a regular file" --headless --script "$scratch/ok.play" --screenshot /dev/full
    mkfifo "$scratch/pipe.png"
    out=$(timeout 60 "$seasons" --headless --script "$scratch/ok.play" --screenshot "$scratch/pipe.png" --data-dir "$scratch/data" 2>&1)
    rc=$?
    if [ "$rc" -eq 2 ] && [[ "$out" == *"not a regular file"* ]]; then
        passed=$((passed + 1))
    else
        echo "FAIL: a screenshot into a pipe -> exit $rc: $out"
        failed=$((failed + 1))
    fi
    out=$(ulimit -f 0; "$seasons" --headless --script "$scratch/ok.play" --screenshot "$scratch/limit.png" --size 64x64 --data-dir "$scratch/data" 2>&1)
    rc=$?
    if [ "$rc" -eq 2 ] && [[ "$out" == *"File too large"* ]] && ! ls "$scratch"/limit.png* >/dev/null 2>&1; then
        passed=$((passed + 1))
    else
        echo "FAIL: a screenshot past the file-size limit -> exit $rc: $out"
        failed=$((failed + 1))
    fi
fi
expect 2 "not an empty one" --check --data-dir ""
# Each option once, one mode at a time, nothing the run would ignore.
expect 2 "--check is given twice" --check --check
expect 2 "--check and --monkey are two modes; give one" --check --monkey
expect 2 "--size is the pictures' size" --headless --script "$scratch/ok.play" --size 64x64
expect 2 "--width is for the game window" --check --width 600
expect 2 "--seed is for --monkey" --headless --script "$scratch/ok.play" --seed 3
expect 2 "each side 64 to 8192 pixels" --headless --script "$scratch/ok.play" --screenshot "$scratch/o.png" --size 8193x64
# A data folder that cannot be made (a file stands where a folder must go).
out=$("$seasons" --headless --script "$scratch/ok.play" --data-dir /dev/null/seasons 2>&1)
rc=$?
if [ "$rc" -eq 2 ] && [[ "$out" == *"the data folder /dev/null/seasons cannot be made"* ]]; then
    passed=$((passed + 1))
else
    echo "FAIL: an unmakeable --data-dir -> exit $rc: $out"
    failed=$((failed + 1))
fi
# Numbers in a script are plain decimals.
printf 'start\nwait 0x10\n' > "$scratch/hex.play"
expect 2 "line 2: usage: wait SECONDS" --headless --script "$scratch/hex.play"
# A script over the bound is refused before it is read.
head -c $((4 * 1024 * 1024 + 1)) /dev/zero | tr '\0' '#' > "$scratch/huge.play"
expect 2 "MiB a play script may be" --headless --script "$scratch/huge.play"
# A scene that fails to load fails the run with the loader's message.
fixture=$(dirname "$0")/harness/fixtures/assets
cp -r "$fixture" "$scratch/broken-assets"
echo '{"objects": [{"name": "A", "components": [{"type": "Nope"}]}]}' > "$scratch/broken-assets/scenes/Level1.json"
expect 1 "Scene 'Level1' failed to load: " --headless --script "$scratch/ok.play" --assets "$scratch/broken-assets"
# A file-size limit: the game is not killed (SIGXFSZ), it plays on from memory. (Not for the node
# build: node's own process takes the signal.)
[[ "$probe" == *"no front end"* ]] || {
printf 'start\nexpect scene Level1\ntap /Board/Dot1\nwait 1.5\nexpect store LevelReached 2\n' > "$scratch/solve.play"
out=$(ulimit -f 0; "$seasons" --headless --script "$scratch/solve.play" --data-dir "$scratch/limited" 2>&1)
rc=$?
if [ "$rc" -eq 0 ]; then
    passed=$((passed + 1))
else
    echo "FAIL: under ulimit -f 0 -> exit $rc: $out"
    failed=$((failed + 1))
fi
}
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
