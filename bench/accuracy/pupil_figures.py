#!/usr/bin/env python3
"""Digit columns of pupil_slices.sh's folders as two engines read them, by slice.

    bench/accuracy/pupil_figures.py WORK_DIR TAG_BEFORE TAG_AFTER

Groups the folders by name without the resolution (e.g. pupil-10-2: strikes on print 2 at 150, 200
and 300 dpi) and prints per group and engine: the columns whose truth is "?" (a second mark beside
the digit) read "?" / read a digit, and the columns marked once read right / "?" / another digit.
Only sheets both engines read count.
"""
import csv
import os
import sys
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_engines import rows  # noqa: E402


def main():
    work, before, after = sys.argv[1:4]
    groups = defaultdict(lambda: defaultdict(int))
    for name in sorted(os.listdir(work)):
        truth_path = os.path.join(work, name, "truth.csv")
        if not os.path.exists(truth_path):
            continue
        group = name.rsplit("-", 1)[0] if name.split("-")[-1] in ("150", "200", "300") else name
        rb = rows(os.path.join(work, "out-" + before, name))
        ra = rows(os.path.join(work, "out-" + after, name))
        for t in csv.DictReader(open(truth_path)):
            sheet = t["image"]
            if sheet not in rb or sheet not in ra:
                continue
            for i, field in ((1, "id"), (2, "code"), (3, "group")):
                expected = t[field]
                for c, e in enumerate(expected):
                    for tag, read in (("b", rb[sheet][i]), ("a", ra[sheet][i])):
                        got = read[c:c + 1] or "?"
                        if e == "?":
                            groups[group][tag + ("-due?" if got == "?" else "-due?digit")] += 1
                        else:
                            kind = "right" if got == e else ("?" if got == "?" else "wrong")
                            groups[group][tag + "-" + kind] += 1
    print("group: second marks \"?\" / digit (before -> now); marked once right / \"?\" / wrong (before -> now)")
    for group, n in groups.items():
        def side(tag):
            return (f"{n[tag + '-due?']} / {n[tag + '-due?digit']}",
                    f"{n[tag + '-right']} / {n[tag + '-?']} / {n[tag + '-wrong']}")
        b, a = side("b"), side("a")
        print(f"{group}: {b[0]} -> {a[0]}; {b[1]} -> {a[1]}")


if __name__ == "__main__":
    main()
