#!/bin/sh
# Draws the accuracy corpora once, so that several engines can be run on the very same scans.
#   bench/accuracy/draw_corpora.sh BUILD_DIR WORK_DIR
# WORK_DIR/hard-N (seed 3131, hard profile, 4 x 500), hsurvey (seed 3132, 300 surveys), std-N
# (seed 2026, 4 x 500), white (seed 4242, 120), heavy-W-D (print W times as heavy at D dpi, 30 each).
set -eu
bin=$1/bin
work=$2
mkdir -p "$work"

draw() {
    name=$1
    shift
    rm -rf "$work/$name"
    "$bin/omr-synth" --out "$work/$name" "$@" 2>"$work/$name.synth.log"
}

for n in 0 1 2 3; do
    draw hard-$n --seed 3131 --profile hard --first $((n * 500)) --count 500 &
    draw std-$n --seed 2026 --first $((n * 500)) --count 500 &
done
draw hsurvey --seed 3132 --profile hard --survey --count 300 &
draw white --seed 4242 --profile hard --count 120 \
    --set paper=0 --set falloff=0 --set keystone=0 --set crop=0 --set weight=1 &
wait
for w in 1.5 2; do
    for d in 150 300; do
        draw heavy-$w-$d --seed 7 --count 30 --other-test 0 --missing-mark 0 --set turned=0 \
            --profile hard --set paper=0 --set falloff=0 --set keystone=0 --set crop=0 \
            --set dpi=$d --set weight=$w &
    done
done
wait
ls "$work"
