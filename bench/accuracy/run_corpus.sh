#!/bin/sh
# The accuracy corpus: PARTS x PER_PART synthetic scans drawn, corrected and compared in PARTS
# processes side by side (one core each), then compared as a whole.
#   bench/accuracy/run_corpus.sh BUILD_DIR WORK_DIR [PARTS] [PER_PART] [SEED] [omr-synth options...]
# Writes WORK_DIR/corpus-N, WORK_DIR/results-N, WORK_DIR/margins-N.txt and WORK_DIR/report.txt.
set -eu
build=$1
work=$2
parts=${3:-4}
per_part=${4:-500}
seed=${5:-2026}
shift $(( $# < 5 ? $# : 5 ))
bin=$build/bin
mkdir -p "$work"

part() {
    n=$1
    shift
    corpus=$work/corpus-$n
    results=$work/results-$n
    rm -rf "$corpus" "$results"
    "$bin/omr-synth" --out "$corpus" --seed "$seed" --first $((n * per_part)) --count "$per_part" "$@" \
        2>"$work/synth-$n.log"
    start=$(date +%s)
    "$bin/omr-run" --record "$(cat "$corpus/test.txt")" --keys "" --in "$corpus" --out "$results" \
        >"$work/run-$n.log" 2>/dev/null
    echo "part $n: $per_part sheets corrected in $(( $(date +%s) - start )) s" >"$work/time-$n.txt"
    "$bin/omr-compare" --margins "$corpus" "$results" >"$work/margins-$n.txt" 2>/dev/null || true
}

n=0
while [ "$n" -lt "$parts" ]; do
    part "$n" "$@" &
    n=$((n + 1))
done
wait

pairs=""
n=0
while [ "$n" -lt "$parts" ]; do
    pairs="$pairs $work/corpus-$n $work/results-$n"
    n=$((n + 1))
done
# shellcheck disable=SC2086
"$bin/omr-compare" $pairs >"$work/report.txt" 2>/dev/null || true
cat "$work"/time-*.txt "$work/report.txt"
