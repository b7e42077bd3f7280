#!/bin/sh
# Ticks whose long stroke runs on into the next column's box: half of the digit columns that have a
# column beside them on their right marked with a tick (pen of 1.5-3 units, or pencil of 2-3 units
# and grey 60-100) whose long stroke rises past the box's outline, over the paper and 1-6 units into
# the next column's box (tickrun), and the same ticks running 5.5 units into it, where the stroke is seen
# inside both boxes (tickdeep); every other column a solid mark. Print 1 and 2, 150 and 300 dpi;
# straight, evenly lit scans of the hard profile on white paper.
#   bench/accuracy/tick_slices.sh BUILD_DIR WORK_DIR [JOBS] [COUNT]
# Draws WORK_DIR/tickrun-*, WORK_DIR/tickdeep-* (kept when already drawn), COUNT sheets each (8
# unless given), JOBS at a time; correct them with run_engine.sh, count them with omr-compare
# --margins.
set -eu
bin=$1/bin
work=$2
jobs=${3:-3}
count=${4:-8}
mkdir -p "$work"

# shellcheck source=bench/accuracy/slice_drawing.sh
. "$(dirname "$0")/slice_drawing.sh"

slices() {
    for w in 1 2; do
        for d in 150 300; do
            echo "tickrun-$w-$d --seed 531 --count $count --set style=0 --set weight=$w --set dpi=$d --set tick_run_on=0.5"
            echo "tickdeep-$w-$d --seed 532 --count $count --set style=0 --set weight=$w --set dpi=$d --set tick_run_on=0.5 --set tick_into=5.5"
        done
    done
}

slices | draw_slices "$jobs"
ls "$work" | grep -vc synth.log
