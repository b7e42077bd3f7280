#!/bin/sh
# Digit columns with a pupil's second mark drawn as pupils draw them beside a solid digit (a strike
# running 1-2 mm past the box's sides, a dot of 1-1.9 mm, an upright fill over 25-40 % of the box's
# width, a cross running past its corners, a tick wider and taller than the box), alone or in one
# column with dirt on the scanner's glass (a streak down every column, a hair, ink spatter); beside
# them the dirt alone by honest columns, the earlier weak second marks and erasures, and white
# sheets, at print 1 and 2 and 150, 200 and 300 dpi. Straight, evenly lit scans of the hard profile
# on white paper, no sheet of another test, no corner mark lost.
#   bench/accuracy/pupil_slices.sh BUILD_DIR WORK_DIR [JOBS] [COUNT]
# Draws WORK_DIR/pupil-*, WORK_DIR/dirtpupil-*, WORK_DIR/dirt-*, ... (kept when already drawn), COUNT
# sheets each (6 unless given), JOBS at a time; correct them with run_engine.sh.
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
            # A second mark as pupils draw it beside 30 % of the solid digits: 10 a strike, 8 a dot,
            # 11 an upright fill, 7 a cross, 9 a tick. The column reads "?".
            for s in 10 8 11 7 9; do
                echo "pupil-$s-$w-$d --seed 510 --count $count --set style=0 --set weight=$w --set dpi=$d --set digit_extra=0.3 --set pupil_shapes=1 --set weak_style=$s"
            done
            # Dirt by every column (0 a streak down it, 1 a speck, 2 a hair, 3 spatter), honest columns.
            seed=$((508 + (d - 150) / 5))
            for k in 0 1 2 3; do
                echo "dirt-$k-$w-$d --seed $seed --count $count --set weight=$w --set dpi=$d --set digit_dirt=1 --set dirt_style=$k"
            done
        done
        for d in 150 300; do
            # Dirt by every column and a second mark of any shape beside 30 % of the solid digits.
            for k in 0 2 3; do
                echo "dirtpupil-$k-$w-$d --seed 511 --count $count --set style=0 --set weight=$w --set dpi=$d --set digit_dirt=1 --set dirt_style=$k --set digit_extra=0.3 --set pupil_shapes=1"
            done
            # A feeder's streak down every column and ticks of one shape beside 30 % of the digits.
            echo "streaktick-$w-$d --seed 512 --count $count --set style=0 --set weight=$w --set dpi=$d --set digit_dirt=1 --set dirt_style=0 --set digit_extra=0.3 --set weak_style=9"
            # The earlier weak second marks (a cross, a dot, a tick, a fill of 20-25 %) and weak marks
            # beside poor erasures.
            for s in 7 8 9 1; do
                echo "extra-$s-$w-$d --seed 506 --count $count --set style=0 --set weight=$w --set dpi=$d --set digit_extra=0.3 --set weak_style=$s"
            done
            echo "weak-$w-$d --seed 507 --count $count --set style=0 --set weight=$w --set dpi=$d --set digit_weak=0.3"
        done
    done
    for w in 1.5 2; do
        echo "residue-$w-300 --seed 505 --count $count --set weight=$w --set dpi=300 --set digit_residue=1"
    done
    echo "white --seed 4242 --count $((count * 5)) --set weight=1"
}

slices | draw_slices "$jobs"
ls "$work" | grep -vc synth.log
