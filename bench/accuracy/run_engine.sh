#!/bin/sh
# Corrects every corpus folder drawn by draw_corpora.sh with one engine and compares each with its
# truth, one process per folder, JOBS at a time.
#   bench/accuracy/run_engine.sh BUILD_DIR WORK_DIR TAG [JOBS]
# Writes WORK_DIR/out-TAG/NAME (the run), NAME.run.txt (every sheet's verdict), NAME.txt (the
# comparison) and all.txt (the exam folders of one profile compared as a whole).
set -eu
bin=$1/bin
work=$2
out=$work/out-$3
jobs=${4:-4}
mkdir -p "$out"

one() {
    name=$1
    rm -rf "${out:?}/$name"
    "$bin/omr-run" --record "$(cat "$work/$name/test.txt")" --keys "" --in "$work/$name" \
        --out "$out/$name" >"$out/$name.run.txt" 2>/dev/null || true
    "$bin/omr-compare" --margins "$work/$name" "$out/$name" >"$out/$name.txt" 2>/dev/null || true
}

names=$(cd "$work" && for d in */; do d=${d%/}; [ -f "$d/test.txt" ] && echo "$d"; done)
running=0
for name in $names; do
    one "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait
for profile in hard std; do
    pairs=""
    for n in 0 1 2 3; do
        [ -d "$work/$profile-$n" ] && pairs="$pairs $work/$profile-$n $out/$profile-$n"
    done
    # shellcheck disable=SC2086
    [ -n "$pairs" ] && "$bin/omr-compare" $pairs >"$out/$profile-all.txt" 2>/dev/null || true
done
echo "engine $3 done: $out"
