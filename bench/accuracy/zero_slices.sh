#!/bin/sh
# Pupil numbers padded with zeros ("00000" and three digits, group "01": the row of 0 marked in most
# columns), 15 % of the digit columns left blank, a feeder's streak down 30 % of the columns; alone
# and with a pupil's second mark of any shape beside 30 % of the digits; at print 1 and 2 and 150, 200
# and 300 dpi. Straight, evenly lit scans of the hard profile on white paper, no sheet of another
# test, no corner mark lost.
#   bench/accuracy/zero_slices.sh BUILD_DIR WORK_DIR [JOBS] [COUNT]
# Draws WORK_DIR/zero-*, WORK_DIR/zeropupil-* (kept when already drawn), COUNT sheets each (6 unless
# given), JOBS at a time; correct them with run_engine.sh, count them with pupil_figures.py and
# streak_figures.py.
set -eu
bin=$1/bin
work=$2
jobs=${3:-3}
count=${4:-6}
mkdir -p "$work"

# shellcheck source=bench/accuracy/slice_drawing.sh
. "$(dirname "$0")/slice_drawing.sh"

slices() {
    zero="--set zero_padded=5 --set digit_blank=0.15 --set digit_dirt=0.3 --set dirt_style=0"
    for w in 1 2; do
        for d in 150 200 300; do
            echo "zero-$w-$d --seed 513 --count $count --set weight=$w --set dpi=$d $zero"
            echo "zeropupil-$w-$d --seed 514 --count $count --set style=0 --set weight=$w --set dpi=$d $zero --set digit_extra=0.3 --set pupil_shapes=1"
        done
    done
}

slices | draw_slices "$jobs"
ls "$work" | grep -vc synth.log
