#!/bin/sh
# Honest slices: digit columns marked as pupils mark them, with no line of dirt anywhere, every column
# due its digit (but the few left blank or marked twice, due "?"). Beside the sweep of where lines end,
# what a change to the reader costs the marks it must read (omr-synth's digit_pupil, tick_run_on,
# print_shift):
#   oval-ink, oval-pencil, blob-ink, blob-pencil  every marked digit column a part fill over 40-75 % of
#                       the box, leaving paper above and below it, ink or pencil of grey 110-185
#   dash-short, dash-past  every marked digit column a pupil's dash stopping inside its box, or running
#                       1-3 units past both its sides (ink or pencil by turns)
#   tick                the ID's columns ticked, the tick's long stroke running 1-6 units into the next
#                       column's box (pen or pencil)
#   plain               marks as the corpora draw them (solid, part fills over 70-100 %, pencil 60-170,
#                       blue, red, overflowing), no dirt: every honest column reads
#   shift-plain, shift-pupil  the same, and every pupil's mark and tick above by turns, with the identity
#                       grids printed up to 3 units (pixels of the reading copy) off their place each way,
#                       the alignment's limit
#   corner-pupil        the pupils' marks and ticks with the print 2.5 units off both ways, right and up
#                       at 150 dpi, left and down at 300: about as far as the alignment's check lets a
#                       sheet be read (it measures the print's offset with the scan's own error on top,
#                       and refuses past 3; with the print 3 units off both ways it refuses every sheet)
# each at 150 and 300 dpi, print weight 1, straight, evenly lit scans of the hard profile on white paper.
#   bench/accuracy/honest_slices.sh BUILD_DIR WORK_DIR [JOBS] [COUNT]
# Draws WORK_DIR/honest-* (kept when already drawn), COUNT sheets each (24 unless given: 264 digit
# columns), JOBS at a time; correct them with run_engine.sh, count them with honest_figures.py.
set -eu
bin=$1/bin
work=$2
jobs=${3:-3}
count=${4:-24}
mkdir -p "$work"

# shellcheck source=bench/accuracy/slice_drawing.sh
. "$(dirname "$0")/slice_drawing.sh"

slices() {
    for d in 150 300; do
        base="--count $count --set weight=1 --set dpi=$d"
        pupil="--set style=0 --set digit_pupil=1"
        echo "honest-oval-ink-$d --seed 541 $base $pupil --set pupil_kind=0 --set pupil_pencil=0"
        echo "honest-oval-pencil-$d --seed 542 $base $pupil --set pupil_kind=0 --set pupil_pencil=1"
        echo "honest-blob-ink-$d --seed 543 $base $pupil --set pupil_kind=1 --set pupil_pencil=0"
        echo "honest-blob-pencil-$d --seed 544 $base $pupil --set pupil_kind=1 --set pupil_pencil=1"
        echo "honest-dash-short-$d --seed 545 $base $pupil --set pupil_kind=2"
        echo "honest-dash-past-$d --seed 546 $base $pupil --set pupil_kind=3"
        echo "honest-tick-$d --seed 547 $base --set style=0 --set tick_run_on=1"
        echo "honest-plain-$d --seed 548 $base"
        echo "honest-shift-plain-$d --seed 549 $base --set print_shift=3"
        echo "honest-shift-pupil-$d --seed 550 $base $pupil --set tick_run_on=0.3 --set print_shift=3"
        corner="--set print_dx=2.5 --set print_dy=-2.5"
        [ "$d" = 150 ] || corner="--set print_dx=-2.5 --set print_dy=2.5"
        echo "honest-corner-pupil-$d --seed 551 $base $pupil --set tick_run_on=0.3 $corner"
    done
}

slices | draw_slices "$jobs"
ls "$work" | grep -c '^honest-.*[0-9]$'
