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

export bin engine work out step weight
# shellcheck disable=SC2016
folders | xargs -P "$jobs" -I{} sh -c '
    set -- $1
    name=$1
    seed=$(echo "$name" | cksum | cut -d" " -f1)
    steps=$(awk -v f="$7" -v s="$step" "BEGIN { printf \"%d\", (5 - f) / s + 1.001 }")
    if [ ! -f "$work/$name/test.txt" ]; then
        "$bin/omr-synth" --out "$work/$name" --profile hard --other-test 0 --missing-mark 0 \
            --set turned=0 --set paper=0 --set falloff=0 --set keystone=0 --set crop=0 --set weight="$weight" \
            --seed "$seed" --count "$steps" --set sweep_end="$2" --set sweep_span="$3" \
            --set sweep_content="$4" --set sweep_width="$5" --set sweep_grey=255 --set dpi="$6" \
            --set sweep_from="$7" --set sweep_step="$step" --set sweep_steps="$steps" \
            2>"$work/$name.synth.log" || { echo "drawing $name failed" >&2; exit 0; }
    fi
    rm -rf "${out:?}/$name"
    "$engine/omr-run" --readers 1 --record "$(cat "$work/$name/test.txt")" --keys "" \
        --in "$work/$name" --out "$out/$name" >"$out/$name.run.txt" 2>/dev/null || true
' sh {}
