# shellcheck shell=sh
# Sourced by the slice scripts: draws the slices named on standard input ("NAME omr-synth options",
# one a line) into $work/NAME with $bin/omr-synth, JOBS at a time, on straight, evenly lit scans of
# the hard profile on white paper, no sheet of another test, no corner mark lost. A slice already
# drawn is kept; with SLICE_TRUTH_ONLY=1 in the environment its truth is written again (omr-synth
# --truth-only), as a newer omr-synth tells it, the scans as they are.
#   draw_slices JOBS

neutral="--profile hard --other-test 0 --missing-mark 0 --set turned=0 --set paper=0 --set falloff=0 \
--set keystone=0 --set crop=0"

draw_slices() {
    export bin work neutral
    # shellcheck disable=SC2016
    xargs -P "$1" -I{} sh -c '
        set -- $1
        name=$1
        shift
        if [ -f "$work/$name/test.txt" ]; then
            [ "${SLICE_TRUTH_ONLY:-0}" = 1 ] || exit 0
            set -- "$@" --truth-only
        fi
        # shellcheck disable=SC2086
        "$bin/omr-synth" --out "$work/$name" $neutral "$@" 2>"$work/$name.synth.log"
    ' sh {}
}
