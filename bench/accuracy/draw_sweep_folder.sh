#!/bin/sh
# Draws one folder of the sweep of where lines end (omr-synth's sweep_end), as line_end_sweep.sh and
# sweep_without_lines.sh draw it: straight, evenly lit scans of the hard profile on white paper.
#   bench/accuracy/draw_sweep_folder.sh BIN OUT SEED END SPAN CONTENT WIDTH GREY DPI FROM STEP STEPS COUNT WEIGHT [DY] [SHIFT]
# DY: the lines' middles that many units below the boxes' middles (0 unless given). SHIFT: the identity
# grids' print off their place, "right/down" in design units (0/0 unless given).
# STEPS offsets from FROM, STEP apart, COUNT sheets (a multiple of STEPS: the offsets again). Writes OUT
# and OUT.synth.log; a failed drawing is told on standard error, exit status 1.
bin=$1
out=$2
below=${15:-0}
shift_print=${16:-0/0}
print_off=
[ "$shift_print" = 0/0 ] || print_off="--set print_dx=${shift_print%/*} --set print_dy=${shift_print#*/}"
shift 2
# shellcheck disable=SC2086
"$bin/omr-synth" --out "$out" --profile hard --other-test 0 --missing-mark 0 \
    --set turned=0 --set paper=0 --set falloff=0 --set keystone=0 --set crop=0 --set weight="${12}" \
    --seed "$1" --count "${11}" --set sweep_end="$2" --set sweep_span="$3" \
    --set sweep_content="$4" --set sweep_width="$5" --set sweep_grey="$6" --set dpi="$7" \
    --set sweep_from="$8" --set sweep_step="$9" --set sweep_steps="${10}" --set sweep_dy="$below" \
    $print_off \
    2>"$out.synth.log" || {
    echo "drawing $(basename "$out") failed" >&2
    exit 1
}
