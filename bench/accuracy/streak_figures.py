#!/usr/bin/env python3
"""Digit columns under a streak and beside none, as two engines read them, by slice.

    bench/accuracy/streak_figures.py WORK_DIR TAG_BEFORE TAG_AFTER [PREFIX]

For the folders whose name starts with PREFIX (every folder unless given), grouped by name without
the resolution, prints per group and engine the columns a streak runs down (the truth's "dirt"
condition) and the others apart: the columns whose truth is "?" (left blank, or marked twice) read
"?" / a digit, and the columns marked once read right / "?" / another digit. Only sheets both
engines read count.
"""
import csv
import os
import sys
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_engines import rows  # noqa: E402


def streaked_columns(dirt):
    """The (field, column) pairs a streak runs down: "id3:streak0.8-on4" -> ("id", 3)."""
    out = set()
    for item in dirt.split():
        where, _, what = item.partition(":")
        if what.startswith("streak"):
            field = where.rstrip("0123456789")
            out.add((field, int(where[len(field):])))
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
            streaked = streaked_columns(t.get("dirt", ""))
            for i, field in ((1, "id"), (2, "code"), (3, "group")):
                for c, e in enumerate(t[field]):
                    where = "streak" if (field, c) in streaked else "clear"
                    for tag, read in (("b", rb[sheet][i]), ("a", ra[sheet][i])):
                        got = read[c:c + 1] or "?"
                        if e == "?":
                            kind = "due?" if got == "?" else "due?digit"
                        else:
                            kind = "right" if got == e else ("?" if got == "?" else "wrong")
                        groups[group][(where, tag, kind)] += 1
    print('group / columns: "?" due read "?" / a digit; marked once right / "?" / wrong (before -> now)')
    for group, n in groups.items():
        for where in ("streak", "clear"):
            def side(tag):
                return (f"{n[(where, tag, 'due?')]} / {n[(where, tag, 'due?digit')]}",
                        f"{n[(where, tag, 'right')]} / {n[(where, tag, '?')]} / {n[(where, tag, 'wrong')]}")
            b, a = side("b"), side("a")
            print(f"{group} / {where}: {b[0]} -> {a[0]}; {b[1]} -> {a[1]}")


if __name__ == "__main__":
    main()
