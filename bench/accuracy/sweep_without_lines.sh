#!/bin/sh
# The sweep of where lines end drawn again without its lines: each folder of the sweep
# (line_end_sweep.sh) drawn from the same seed and settings with the line's grey held at 255 (paper),
# so that every sheet holds the same marks with no line over them, then read by one engine. What a
# line makes of a column is then the difference between the two drawings (line_fault.py).
#   bench/accuracy/sweep_without_lines.sh BUILD_DIR SWEEP_WORK_DIR WORK_DIR [JOBS]
# Draws WORK_DIR/NAME for each folder NAME of SWEEP_WORK_DIR whose name matches SWEEP_MATCH
# ("-content-2-", the columns holding a second mark under the line, unless given; kept when already
# drawn), reads each into WORK_DIR/out-TAG (TAG from ENGINE_TAG, "engine" unless given; ENGINE_BIN
# reads with another engine's bin folder), JOBS folders at a time (3 unless given). SWEEP_STEP must be
# the step the sweep was drawn with (0.5 unless given). Print weight: SWEEP_WEIGHT (1 unless given;
# the sweep's own is 1: another weight draws other scans, to be compared with a sweep of that weight).
set -eu
build=$1
bin=$build/bin
sweep=$2
work=$3
jobs=${4:-3}
tag=${ENGINE_TAG:-engine}
engine=${ENGINE_BIN:-$bin}
match=${SWEEP_MATCH:--content-2-}
step=${SWEEP_STEP:-0.5}
weight=${SWEEP_WEIGHT:-1}
out=$work/out-$tag
mkdir -p "$work" "$out"

folders() {
    for d in "$sweep"/end-*; do
        [ -f "$d/test.txt" ] || continue
        name=$(basename "$d")
        case $name in *"$match"*) ;; *) continue ;; esac
        # end-E-span-S-content-C-w-W-g-G-DPI-fromF
        echo "$name" | sed -n 's/^end-\([0-9]*\)-span-\([0-9]*\)-content-\([0-9]*\)-w-\([0-9.]*\)-g-[0-9]*-\([0-9]*\)-from\(.*\)$/& \1 \2 \3 \4 \5 \6/p'
    done
}

draw=$(dirname "$0")/draw_sweep_folder.sh
export bin engine work out step weight draw
# shellcheck disable=SC2016
folders | xargs -P "$jobs" -I{} sh -c '
    set -- $1
    name=$1
    seed=$(echo "$name" | cksum | cut -d" " -f1)
    steps=$(awk -v f="$7" -v s="$step" "BEGIN { printf \"%d\", (5 - f) / s + 1.001 }")
    if [ ! -f "$work/$name/test.txt" ]; then
        "$draw" "$bin" "$work/$name" "$seed" "$2" "$3" "$4" "$5" 255 "$6" "$7" "$step" "$steps" "$steps" "$weight" || exit 0
    fi
    rm -rf "${out:?}/$name"
    "$engine/omr-run" --readers 1 --record "$(cat "$work/$name/test.txt")" --keys "" \
        --in "$work/$name" --out "$out/$name" >"$out/$name.run.txt" 2>/dev/null || true
' sh {}
