#!/bin/sh
# Erasure residue of one grey on sheets printed 1, 1.5 and 2 times as heavy, at 150 and 300 dpi, on
# white and yellowish (215) paper: straight, evenly lit scans of the hard profile, 20 sheets each.
#   bench/accuracy/residue_sweep.sh BUILD_DIR WORK_DIR [GREY] [JOBS]
# Draws WORK_DIR/residue-W-D-PAPER (kept when already drawn) and corrects each folder with
# BUILD_DIR's engine into WORK_DIR/out-TAG (TAG taken from ENGINE_TAG, default "engine"), with the
# comparison in NAME.txt. ENGINE_BIN, when set, corrects with another engine's bin folder instead
# (the comparison is always made by BUILD_DIR's omr-compare).
set -u
bin=$1/bin
work=$2
grey=${3:-200}
jobs=${4:-3}
engine=${ENGINE_BIN:-$bin}
out=$work/out-${ENGINE_TAG:-engine}
mkdir -p "$work" "$out"

draw() {
    name=$1
    [ -f "$work/$name/test.txt" ] && return
    "$bin/omr-synth" --out "$work/$name" --profile hard --seed 3737 --count 20 --other-test 0 \
        --missing-mark 0 --set turned=0 --set falloff=0 --set keystone=0 --set crop=0 \
        --set paper_level=215 --set paper="$2" --set weight="$3" --set dpi="$4" --set residue="$grey" \
        2>"$work/$name.synth.log"
}

correct() {
    name=$1
    rm -rf "${out:?}/$name"
    "$engine/omr-run" --record "$(cat "$work/$name/test.txt")" --keys "" --in "$work/$name" \
        --out "$out/$name" >"$out/$name.run.txt" 2>/dev/null
    "$bin/omr-compare" "$work/$name" "$out/$name" >"$out/$name.txt" 2>/dev/null
}

in_turn() {
    running=0
    for name in $names; do
        "$@" "$name" &
        running=$((running + 1))
        if [ "$running" -ge "$jobs" ]; then
            wait
            running=0
        fi
    done
    wait
}

draw_named() {
    w=$(echo "$1" | cut -d- -f2)
    d=$(echo "$1" | cut -d- -f3)
    paper=0
    [ "$(echo "$1" | cut -d- -f4)" = yellow ] && paper=1
    draw "$1" "$paper" "$w" "$d"
}

names=""
for w in 1 1.5 2; do
    for d in 150 300; do
        for p in white yellow; do
            names="$names residue-$w-$d-$p"
        done
    done
done
in_turn draw_named
in_turn correct
for name in $names; do
    printf '%s: %s | %s\n' "$name" "$(sed -n 1p "$out/$name.txt")" "$(grep '^answers' "$out/$name.txt")"
done
