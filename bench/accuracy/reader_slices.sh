#!/bin/sh
# The reader's slices beside the shared corpora: digit grids filled with crosses (print 1 and 2),
# marked twice, in light pencil, with erasure residue (grey 180 to 245) beside every mark on print
# 1.5 and 2 times as heavy, or with weak marks (crosses, dots, ticks, fills of 20-25 %) beside solid
# marks or beside poorly erased ones on print 1 to 2 at 150, 200 and 300 dpi, ticks of many shapes
# beside solid marks, or with dirt on the scanner's glass in and beside them; and surveys printed
# before the identity captions moved under their blocks (captions through the page-number cells) at
# print weights 1 to 3. Straight, evenly lit scans of the hard profile on white paper, no sheet of
# another test, no corner mark lost.
#   bench/accuracy/reader_slices.sh BUILD_DIR WORK_DIR [JOBS]
# Draws WORK_DIR/digits-* and WORK_DIR/oldprint-* (kept when already drawn), JOBS at a time; correct
# them with run_engine.sh like the shared corpora.
set -eu
bin=$1/bin
work=$2
jobs=${3:-4}
mkdir -p "$work"

# shellcheck source=bench/accuracy/slice_drawing.sh
. "$(dirname "$0")/slice_drawing.sh"

slices() {
    for d in 150 300; do
        echo "digits-cross-$d --seed 501 --count 20 --set weight=1 --set dpi=$d --set style=7"
        echo "digits-double-$d --seed 502 --count 20 --set weight=1 --set dpi=$d --set digit_doubles=0.5"
    done
    for w in 1.5 2; do
        for d in 150 300; do
            echo "digits-residue-$w-$d --seed 505 --count 20 --set weight=$w --set dpi=$d --set digit_residue=1"
        done
    done
    # Erasure residue of the lightest and of the darkest grey an eraser leaves beside every mark.
    for g in 180 245; do
        for w in 1.5 2; do
            for d in 150 300; do
                echo "digits-residue-$g-$w-$d --seed 505 --count 12 --set weight=$w --set dpi=$d --set digit_residue=1 --set residue=$g"
            done
        done
    done
    # Crosses as the only marks on print twice as heavy.
    for d in 150 300; do
        echo "digits-cross-2-$d --seed 501 --count 20 --set weight=2 --set dpi=$d --set style=7"
    done
    # Sheets as pupils fill them, every mark solid, with weak marks in the digit columns: a second
    # mark beside a third of the marked columns, a cross (7), a dot (8), a tick (9) or a fill of
    # 20-25 % (1), the column then reads "?"; or a weak mark of any of these beside a poorly erased
    # mark of grey 120-235, the column reads the weak mark's digit (or "?", never the erased digit).
    for w in 1 1.5 2; do
        for d in 150 200 300; do
            for s in 7 8 9 1; do
                echo "digits-extra-$s-$w-$d --seed 506 --count 12 --set style=0 --set weight=$w --set dpi=$d --set digit_extra=0.3 --set weak_style=$s"
            done
            echo "digits-weak-$w-$d --seed 507 --count 16 --set style=0 --set weight=$w --set dpi=$d --set digit_weak=0.3"
        done
    done
    # Dirt on the scanner's glass in or beside the digit columns of sheets as pupils fill them: a
    # streak 0.5-1 mm wide straight down the scan through 30 % of the columns (0), or in or beside
    # every column a speck of 1-1.5 mm (1), a thick hair (2) or ink spatter (3); print 1 and 2, 150,
    # 200 and 300 dpi. Never a mark: the truth is the sheet's.
    # Seeds 508 (150 dpi), 518 (200) and 538 (300): the dirt lies elsewhere at each resolution.
    for w in 1 2; do
        for d in 150 200 300; do
            seed=$((508 + (d - 150) / 5))
            echo "digits-dirt-0-$w-$d --seed $seed --count 16 --set weight=$w --set dpi=$d --set digit_dirt=0.3 --set dirt_style=0"
            for s in 1 2 3; do
                echo "digits-dirt-$s-$w-$d --seed $seed --count 8 --set weight=$w --set dpi=$d --set digit_dirt=1 --set dirt_style=$s"
            done
        done
    done
    # Ticks of many shapes (40-100 % of the box across, 50-160 % of its height tall, over the outline)
    # beside 30 % of the solid digits: the column reads "?".
    for w in 1 1.5 2; do
        for d in 150 200 300; do
            echo "digits-ticks-$w-$d --seed 509 --count 20 --set style=0 --set weight=$w --set dpi=$d --set digit_extra=0.3 --set weak_style=9 --set tick_shapes=1"
        done
    done
    for g in 120 150 170 175 180 185; do
        echo "digits-pencil-$g --seed 503 --count 10 --set weight=1 --set dpi=300 --set style=2 --set fill=0.85 --set grey=$g"
    done
    for w in 1 1.25 1.5 1.75 1.86 2 2.5 3; do
        echo "oldprint-$w --seed 504 --count 20 --survey --set old_captions=1 --set weight=$w"
    done
    echo "oldprint-3-150 --seed 504 --count 20 --survey --set old_captions=1 --set weight=3 --set dpi=150"
}

slices | draw_slices "$jobs"
ls "$work"
