#!/bin/sh
# Proves a speed-up changes no output: corrects the same corpora with the omr-run from before and
# the one from after the change and compares every file they write (result file, annotated images,
# box files) byte for byte.
#   bench/reading/compare_outputs.sh OMR_RUN_BEFORE OMR_RUN_AFTER CORPUS_DIR...
# Each CORPUS_DIR is an omr-synth folder (its test.txt names the test). Exit status 0 when every
# output is identical.
set -u
before=$1
after=$2
shift 2
work=$(mktemp -d)
status=0
files=0
for corpus in "$@"; do
    name=$(basename "$corpus")
    record=$(cat "$corpus/test.txt")
    QT_QPA_PLATFORM=offscreen "$before" --record "$record" --keys "" --in "$corpus" --out "$work/before-$name" >"$work/before-$name.txt" 2>/dev/null
    QT_QPA_PLATFORM=offscreen "$after" --record "$record" --keys "" --in "$corpus" --out "$work/after-$name" >"$work/after-$name.txt" 2>/dev/null
    if ! diff -r "$work/before-$name" "$work/after-$name" >/dev/null || ! cmp -s "$work/before-$name.txt" "$work/after-$name.txt"; then
        echo "DIFFERENT: $corpus"
        diff -rq "$work/before-$name" "$work/after-$name" | head -5
        status=1
    fi
    files=$((files + $(find "$work/before-$name" -type f | wc -l)))
done
[ "$status" -eq 0 ] && echo "identical: $files output files over $# corpora"
rm -rf "$work"
exit $status
