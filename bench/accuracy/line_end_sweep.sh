#!/bin/sh
# The sweep of where lines end: level lines of dirt over one digit's boxes of one or two neighbouring
# digit columns, at the row's left end, in its middle and at its right end, whose ends are moved
# across an outline (the far outline of the boxes they cross, or the near outline of the box beside)
# from 3 units short to 5 units past, over blank columns, over columns marked once on another digit
# and over columns marked once with a pupil's pencil mark under the line (omr-synth's sweep_end).
# Straight, evenly lit scans of the hard profile on white paper, print weight 1.
#   bench/accuracy/line_end_sweep.sh BUILD_DIR WORK_DIR [JOBS]
# Draws WORK_DIR/end-E-span-S-content-C-w-W-g-G-DPI-fromF (kept when already drawn; one sheet per offset and
# SWEEP_SHEETS sheets per offset more), corrects each folder with one reader into WORK_DIR/out-TAG
# (TAG from ENGINE_TAG, "engine" unless given; ENGINE_BIN, when set, corrects with another engine's
# bin folder), JOBS folders at a time (3 unless given), then prints the figures of sweep_figures.py.
# Each folder is drawn from a seed of its own name.
# The grid, each a list (defaults in brackets):
#   SWEEP_END     outline the ends are placed by: 1 crossed boxes' far outline, 2 the box beside [1 2]
#   SWEEP_SPAN    boxes a line crosses [1 2]
#   SWEEP_CONTENT 0 blank columns, 1 marked once, 2 marked once and a second mark under the line [0 1 2]
#   SWEEP_LINES   the lines, thickness in design units / grey [0.3/40 1.2/120 2.5/40 2.5/200]
#   SWEEP_DPI     scan resolutions [150 300]
#   SWEEP_FROM    first offset, design units past the outline [-3]; the offsets run to 5
#   SWEEP_STEP    offset step [0.5]; SWEEP_FROM=-2.75 draws the quarter units between
#   SWEEP_SHEETS  sheets per offset [1]
#   SWEEP_DY      the lines' middles, design units below the boxes' middles (negative: above) [0];
#                 a folder of lines off the middle has "-dy" and the value at the end of its name
#   SWEEP_SHIFT   the identity grids' print off their place, "right/down" in design units (pixels of
#                 the reading copy; the alignment accepts up to 3 each way) [0/0]; a folder drawn with
#                 the print off has "-at" and the two values at the end of its name (-at3,-2)
# That is 2 x 2 x 3 x 4 x 2 = 96 folders of 17 sheets, 3 or 4 lines a sheet (1,632 sheets, 5,712 lines,
# 16,320 columns by a line). The full sweep crosses every thickness with every grey and takes every
# quarter unit: SWEEP_LINES="0.3/40 0.3/120 0.3/200 1.2/40 ... 2.5/200" twice, from -3 and from -2.75.
set -eu
build=$1
bin=$build/bin
work=$2
jobs=${3:-3}
tag=${ENGINE_TAG:-engine}
engine=${ENGINE_BIN:-$bin}
out=$work/out-$tag
ends=${SWEEP_END:-1 2}
spans=${SWEEP_SPAN:-1 2}
contents=${SWEEP_CONTENT:-0 1 2}
lines=${SWEEP_LINES:-0.3/40 1.2/120 2.5/40 2.5/200}
dpis=${SWEEP_DPI:-150 300}
from=${SWEEP_FROM:--3}
step=${SWEEP_STEP:-0.5}
sheets=${SWEEP_SHEETS:-1}
belows=${SWEEP_DY:-0}
shifts=${SWEEP_SHIFT:-0/0}
steps=$(awk -v f="$from" -v s="$step" 'BEGIN { printf "%d", (5 - f) / s + 1.001 }')
count=$((steps * sheets))
mkdir -p "$work" "$out"

cells() {
    for d in $dpis; do
        for e in $ends; do
            for s in $spans; do
                for c in $contents; do
                    for l in $lines; do
                        for y in $belows; do
                            for p in $shifts; do
                                w=${l%/*}
                                g=${l#*/}
                                suffix=
                                [ "$y" = 0 ] || suffix=-dy$y
                                [ "$p" = 0/0 ] || suffix=$suffix-at${p%/*},${p#*/}
                                echo "end-$e-span-$s-content-$c-w-$w-g-$g-$d-from$from$suffix $e $s $c $w $g $d $y $p"
                            done
                        done
                    done
                done
            done
        done
    done
}

draw=$(dirname "$0")/draw_sweep_folder.sh
export bin engine work out count steps step from draw
# shellcheck disable=SC2016
cells | xargs -P "$jobs" -I{} sh -c '
    set -- $1
    name=$1
    seed=$(echo "$name" | cksum | cut -d" " -f1)
    if [ ! -f "$work/$name/test.txt" ]; then
        "$draw" "$bin" "$work/$name" "$seed" "$2" "$3" "$4" "$5" "$6" "$7" "$from" "$step" "$steps" "$count" 1 "$8" "$9" || exit 0
    fi
    rm -rf "${out:?}/$name"
    "$engine/omr-run" --readers 1 --record "$(cat "$work/$name/test.txt")" --keys "" \
        --in "$work/$name" --out "$out/$name" >"$out/$name.run.txt" 2>/dev/null || true
' sh {}
"$(dirname "$0")/sweep_figures.py" "$work" "$tag"
