#!/bin/sh
# Corrects every corpus folder drawn by draw_corpora.sh with one engine and compares each with its
# truth, one process per folder, JOBS at a time. Each omr-run may take an eighth of the machine's
# memory for its readers: more than 4 JOBS can run the machine out of memory.
#   bench/accuracy/run_engine.sh BUILD_DIR WORK_DIR TAG [JOBS]
# Writes WORK_DIR/out-TAG/NAME (the run), NAME.run.txt (every sheet's verdict), NAME.txt (the
# comparison) and all.txt (the exam folders of one profile compared as a whole). ENGINE_BIN, when
# set, corrects with another engine's bin folder (the comparison is always BUILD_DIR's omr-compare);
# READERS, when set, reads that many sheets side by side in each omr-run (default: one per core).
set -eu
bin=$1/bin
work=$2
out=$work/out-$3
jobs=${4:-4}
engine=${ENGINE_BIN:-$bin}
readers=${READERS:+--readers $READERS}
mkdir -p "$out"

names=$(cd "$work" && for d in */; do d=${d%/}; if [ -f "$d/test.txt" ]; then echo "$d"; fi; done)
# A pool of JOBS processes: a long folder does not hold the others back.
export bin work out engine readers
# shellcheck disable=SC2016
echo "$names" | xargs -P "$jobs" -I{} sh -c '
    rm -rf "${out:?}/$1"
    # shellcheck disable=SC2086
    "$engine/omr-run" $readers --record "$(cat "$work/$1/test.txt")" --keys "" --in "$work/$1" \
        --out "$out/$1" >"$out/$1.run.txt" 2>/dev/null || true
    "$bin/omr-compare" --margins "$work/$1" "$out/$1" >"$out/$1.txt" 2>/dev/null || true
' sh {}
for profile in hard std; do
    pairs=""
    for n in 0 1 2 3; do
        [ -d "$work/$profile-$n" ] && pairs="$pairs $work/$profile-$n $out/$profile-$n"
    done
    # shellcheck disable=SC2086
    [ -n "$pairs" ] && "$bin/omr-compare" $pairs >"$out/$profile-all.txt" 2>/dev/null || true
done
echo "engine $3 done: $out"
