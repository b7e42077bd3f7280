#!/usr/bin/env python3
"""What a line of the sweep makes of the second marks under it: each column of the sweep of where
lines end that holds a solid mark and a pupil's pencil mark under the line (due "?"), read with the
line (line_end_sweep.sh) and on the same sheet drawn without it (sweep_without_lines.sh).

    bench/accuracy/line_fault.py SWEEP_WORK TAG NO_LINE_WORK TAG_NO_LINE [--list]

Per line (thickness / grey), resolution and band of the pencil's grey, the columns as they read
without the line -> with it: "?" -> "?" (the second mark seen both ways), "?" -> digit (the line
hides a mark that is seen without it: the line's fault), digit -> "?" (the line makes a doubt of a
mark not seen without it), digit -> digit (not seen either way: the reader's edge of what a mark is,
with or without a line). A digit is the solid mark's digit, or any other ("wrong"). --list prints
every column that reads a digit with the line.
"""
import csv
import os
import sys
from collections import Counter, defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_engines import rows  # noqa: E402
from sweep_figures import columns_of  # noqa: E402

BANDS = [(60, 149), (150, 159), (160, 164), (165, 169), (170, 174), (175, 179), (180, 185)]


def band_of(grey):
    for lo, hi in BANDS:
        if lo <= grey <= hi:
            return f"{lo}-{hi}"
    return str(grey)


def readings(work, tag, name):
    truth_path = os.path.join(work, name, "truth.csv")
    if not os.path.exists(truth_path):
        return {}
    read = rows(os.path.join(work, "out-" + tag, name))
    out = {}
    for t in csv.DictReader(open(truth_path)):
        row = read.get(t["image"])
        got = "".join(row[1:4]) if row else None
        expected = t["id"] + t["code"] + t["group"]
        for c, (where, role, digit, grey) in columns_of(t).items():
            if role != "crossed" or grey is None or expected[c] != "?":
                continue
            r = None if got is None else (got[c:c + 1] or "?")
            out[(t["image"], c)] = (r, t, where, grey)
    return out


def kind(read):
    if read is None:
        return "unread"
    return "?" if read == "?" else "digit"


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    sweep, tag, plain, plain_tag = args[:4]
    table = defaultdict(Counter)
    listed = []
    for name in sorted(os.listdir(plain)):
        if not name.startswith("end-") or not os.path.isdir(os.path.join(sweep, name)):
            continue
        with_line = readings(sweep, tag, name)
        without = readings(plain, plain_tag, name)
        for key, (r, t, where, grey) in with_line.items():
            if key not in without:
                continue
            r0 = without[key][0]
            line = f"{float(t['sweep_width']):g} / {t['sweep_grey']}"
            table[(line, int(t["dpi"]), band_of(grey))][(kind(r0), kind(r))] += 1
            if kind(r) == "digit":
                listed.append(f"{name} {key[0]} column {key[1]} ({where}, offset {t['sweep_offset']}) "
                              f"pencil {grey}: without the line {r0}, with it {r}")
    moves = [("?", "?"), ("?", "digit"), ("digit", "?"), ("digit", "digit")]
    print("line, dpi, pencil grey: columns | without the line -> with it: " +
          ", ".join(f"{a} -> {b}" for a, b in moves) + " (unread left out)")
    totals = defaultdict(Counter)
    for key in sorted(table, key=lambda k: (k[0], k[1], int(k[2].split("-")[0]))):
        c = table[key]
        totals[key[2]].update(c)
        print(f"  {key[0]:9} {key[1]} {key[2]:8}: {sum(c.values()):4} | " +
              ", ".join(f"{c[m]:3}" for m in moves))
    print("every line and resolution, by pencil grey:")
    for band in sorted(totals, key=lambda b: int(b.split("-")[0])):
        c = totals[band]
        print(f"  {band:8}: {sum(c.values()):4} | " + ", ".join(f"{c[m]:3}" for m in moves))
    if "--list" in sys.argv:
        print("\n".join(listed))


if __name__ == "__main__":
    main()
