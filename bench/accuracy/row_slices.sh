#!/bin/sh
# Pupils' dashes and lines along a whole digit row: marks drawn as a dash through the box (pen or
# pencil, 2-4 units thick) over 35 % of the solid digit columns, half of them running 0.3-1.5 units
# into the outline of the box beside, half stopping short of it; a line of dirt along the whole row of
# 0 over zero-padded numbers with 15 % of the columns left blank, alone and with a pupil's dark blob
# on the 0 of 30 % of the columns marking another digit (those columns "?"); thin pupils' pen lines
# (1.2-2.5 units, grey 30-150, tilted up to 3 degrees) through the same digit of the ID's first two
# columns, its fourth and fifth and both group columns. Print 1 and 2, 150, 200 and 300 dpi;
# straight, evenly lit scans of the hard profile on white paper.
#   bench/accuracy/row_slices.sh BUILD_DIR WORK_DIR [JOBS] [COUNT]
# Draws WORK_DIR/dashes-*, WORK_DIR/rowline-*, WORK_DIR/rowblob-*, WORK_DIR/thinpen-* (kept when
# already drawn), COUNT sheets each (6 unless given), JOBS at a time; correct them with
# run_engine.sh, count them with across_figures.py.
set -eu
bin=$1/bin
work=$2
jobs=${3:-3}
count=${4:-6}
mkdir -p "$work"

# shellcheck source=bench/accuracy/slice_drawing.sh
. "$(dirname "$0")/slice_drawing.sh"

slices() {
    zero="--set zero_padded=5 --set digit_blank=0.15 --set row_line=1"
    for w in 1 2; do
        for d in 150 200 300; do
            echo "dashes-$w-$d --seed 521 --count $count --set style=0 --set weight=$w --set dpi=$d --set digit_dashes=0.35"
            echo "rowline-$w-$d --seed 522 --count $count --set weight=$w --set dpi=$d $zero"
            echo "rowblob-$w-$d --seed 523 --count $count --set weight=$w --set dpi=$d $zero --set row_blobs=0.3"
            echo "thinpen-$w-$d --seed 524 --count $count --set style=0 --set weight=$w --set dpi=$d --set pen_past_ends=1 --set pen_thin=1"
        done
    done
}

slices | draw_slices "$jobs"
ls "$work" | grep -vc synth.log
