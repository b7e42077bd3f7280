#!/bin/sh
# Breaking points: one defect at a time pushed past the envelope, a few sheets per value, every
# other defect drawn as in the corpus (upright sheets, 300 dpi unless the defect is the resolution).
#   bench/accuracy/sweep.sh BUILD_DIR WORK_DIR [SHEETS] [SEED] [NAME=VALUE...]
# Without NAME=VALUE pairs the standard list below is swept. SYNTH_OPTIONS, when set, is given to
# omr-synth before the swept value, e.g. SYNTH_OPTIONS="--profile hard --set paper=1 --set falloff=0"
# sweeps one condition of the hard profile with the others held.
# Prints one line per value: sheets read exactly, skipped sheets, misread answers and digits.
set -u
build=$1
work=$2
sheets=${3:-4}
seed=${4:-7}
shift $(( $# < 4 ? $# : 4 ))
bin=$build/bin
mkdir -p "$work"

one() {
    name=$1
    value=$2
    dir=$work/$name-$value
    rm -rf "$dir" "$dir-out"
    extra="--set dpi=300"
    [ "$name" = dpi ] && extra=""
    # Partial fills in dark ink, pencil over the whole box: the one defect alone.
    [ "$name" = fill ] && extra="$extra --set style=1"
    [ "$name" = grey ] && extra="$extra --set style=2 --set fill=1"
    # shellcheck disable=SC2086
    "$bin/omr-synth" --out "$dir" --seed "$seed" --count "$sheets" --other-test 0 --missing-mark 0 \
        --set turned=0 $extra ${SYNTH_OPTIONS:-} --set "$name=$value" 2>/dev/null
    "$bin/omr-run" --record "$(cat "$dir/test.txt")" --keys "" --in "$dir" --out "$dir-out" >/dev/null 2>&1
    "$bin/omr-compare" "$dir" "$dir-out" >"$dir.txt" 2>/dev/null
    read_line=$(sed -n 1p "$dir.txt")
    answers=$(grep '^answers' "$dir.txt")
    digits=$(grep 'digits' "$dir.txt" | awk '{ s += $6 + $8 + $10 } END { print s + 0 }')
    echo "$name=$value | $read_line | $answers | digit errors $digits"
}

if [ $# -gt 0 ]; then
    for pair in "$@"; do one "${pair%%=*}" "${pair#*=}"; done
    exit 0
fi
for v in 3 5 8 12; do one rotation $v; done
for v in 1.5 2.5 4 6; do one blur $v; done
for v in 8 16 24 40; do one noise $v; done
for v in 50 30 15 5; do one jpeg $v; done
for v in 0.7 0.55 0.45 0.35; do one fill $v; done
for v in 170 200 215 230; do one grey $v; done
for v in 150 120 100 80; do one dpi $v; done
for v in 225 190 160 130; do one tint $v; done
