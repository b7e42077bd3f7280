#!/bin/sh
# Lines across two boxes of a digit row: glass hairs over one digit's boxes of neighbouring columns
# (ID pairs, the last ID column and the code, the code and the group, both group columns), ending
# inside the boxes beside or just past them, over zero-padded numbers with 30 % of the columns left
# blank; and a pupil's pen line through the same digit of the ID's first two columns and of both group
# columns running 1-4 mm past the row's outer box, beside solid digits. Print 1 and 2, 150, 200 and 300
# dpi; straight, evenly lit scans of the hard profile on white paper.
#   bench/accuracy/across_slices.sh BUILD_DIR WORK_DIR [JOBS] [COUNT]
# Draws WORK_DIR/hairs-*, WORK_DIR/penends-* (kept when already drawn), COUNT sheets each (6 unless
# given), JOBS at a time; correct them with run_engine.sh, count them with streak_figures.py.
set -eu
bin=$1/bin
work=$2
jobs=${3:-3}
count=${4:-6}
mkdir -p "$work"

# shellcheck source=bench/accuracy/slice_drawing.sh
. "$(dirname "$0")/slice_drawing.sh"

slices() {
    for w in 1 2; do
        for d in 150 200 300; do
            echo "hairs-$w-$d --seed 515 --count $count --set weight=$w --set dpi=$d --set zero_padded=5 --set digit_blank=0.3 --set hair_pairs=0.35"
            echo "penends-$w-$d --seed 516 --count $count --set style=0 --set weight=$w --set dpi=$d --set pen_past_ends=1"
        done
    done
}

slices | draw_slices "$jobs"
ls "$work" | grep -vc synth.log
