#!/usr/bin/env python3
"""Digit columns under a line across two boxes of a row (or a pupil's dash, or a line along the
whole row) and beside none, as two engines read them.

    bench/accuracy/across_figures.py WORK_DIR TAG_BEFORE TAG_AFTER [PREFIX]

For the folders whose name starts with PREFIX (every folder unless given), grouped by name without
the resolution, prints per group and engine the columns a line across runs over (the truth's
"across" condition, omr-synth's hair_pairs and pen_past_ends: "hair:id6-7-on3-past-0.20" lies over
the ID's seventh column and the one beside it in the row, the ID's, the code's and the group's
columns side by side) and the others apart: the columns whose truth is "?" (left blank, or crossed by
a pupil's pen line) read "?" / a digit, and the columns marked once read right / "?" / another digit.
Only sheets both engines read count.
"""
import csv
import os
import sys
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_engines import rows  # noqa: E402


def row_columns(t):
    """The (field, column) pairs of a sheet's digit row, left to right."""
    return [(f, c) for f in ("id", "code", "group") for c in range(len(t[f]))]


def crossed_columns(t):
    """The (field, column) pairs lines across lie over: "id7-8" -> ("id", 7) and the next column; a
    pupil's dash ("dash:id2-3", omr-synth's digit_dashes) over the two columns it lies in or touches;
    a line along the whole row ("row:id0", row_line) over every column. A pupil's blob under a line
    along the row ("blob:id5") lies under that line already."""
    order = row_columns(t)
    out = set()
    for item in (t.get("across", "") + " " + t.get("rowmarks", "")).split():
        kind, _, what = item.partition(":")
        if kind == "blob":
            continue
        if kind == "row":
            out.update(order)
            continue
        where = what.split("-on")[0]
        first = where.split("-")[0]
        field = first.rstrip("0123456789")
        at = order.index((field, int(first[len(field):])))
        out.update(order[at:at + 2])
    return out


def main():
    work, before, after = sys.argv[1:4]
    prefix = sys.argv[4] if len(sys.argv) > 4 else ""
    groups = defaultdict(lambda: defaultdict(int))
    for name in sorted(os.listdir(work)):
        truth_path = os.path.join(work, name, "truth.csv")
        if not name.startswith(prefix) or not os.path.exists(truth_path):
            continue
        group = name.rsplit("-", 1)[0] if name.split("-")[-1] in ("150", "200", "300") else name
        rb = rows(os.path.join(work, "out-" + before, name))
        ra = rows(os.path.join(work, "out-" + after, name))
        for t in csv.DictReader(open(truth_path)):
            sheet = t["image"]
            if sheet not in rb or sheet not in ra:
                continue
            crossed = crossed_columns(t)
            for i, field in ((1, "id"), (2, "code"), (3, "group")):
                for c, e in enumerate(t[field]):
                    where = "line" if (field, c) in crossed else "clear"
                    for tag, read in (("b", rb[sheet][i]), ("a", ra[sheet][i])):
                        got = read[c:c + 1] or "?"
                        if e == "?":
                            kind = "due?" if got == "?" else "due?digit"
                        else:
                            kind = "right" if got == e else ("?" if got == "?" else "wrong")
                        groups[group][(where, tag, kind)] += 1
    print('group / columns: "?" due read "?" / a digit; marked once right / "?" / wrong (before -> now)')
    for group, n in groups.items():
        for where in ("line", "clear"):
            def side(tag):
                return (f"{n[(where, tag, 'due?')]} / {n[(where, tag, 'due?digit')]}",
                        f"{n[(where, tag, 'right')]} / {n[(where, tag, '?')]} / {n[(where, tag, 'wrong')]}")
            b, a = side("b"), side("a")
            print(f"{group} / {where}: {b[0]} -> {a[0]}; {b[1]} -> {a[1]}")


if __name__ == "__main__":
    main()
