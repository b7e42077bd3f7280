#!/usr/bin/env python3
"""How every digit column moved between two engines' runs of the same corpus folders.

    bench/accuracy/column_moves.py WORK_DIR TAG_BEFORE TAG_AFTER [PREFIX]

For the folders whose name starts with PREFIX (every folder unless given), counts per folder the
digit columns of the sheets both engines read by what each engine made of them: right (its truth,
a digit or "?"), "?" where a digit was due, or wrong (another digit, or a digit where "?" was due),
as "before -> after", and the same summed over all folders.
"""
import csv
import os
import sys
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_engines import rows  # noqa: E402


def kind(read, expected):
    if read == expected:
        return "right"
    return "?" if read == "?" else "wrong"


def main():
    work, before, after = sys.argv[1:4]
    prefix = sys.argv[4] if len(sys.argv) > 4 else ""
    total = Counter()
    for name in sorted(os.listdir(work)):
        truth_path = os.path.join(work, name, "truth.csv")
        if not name.startswith(prefix) or not os.path.exists(truth_path):
            continue
        rb = rows(os.path.join(work, "out-" + before, name))
        ra = rows(os.path.join(work, "out-" + after, name))
        moves = Counter()
        for t in csv.DictReader(open(truth_path)):
            sheet = t["image"]
            if sheet not in rb or sheet not in ra:
                continue
            truth = t["id"] + t["code"] + t["group"]
            b = "".join(rb[sheet][1:4])
            a = "".join(ra[sheet][1:4])
            for c, expected in enumerate(truth):
                moves[(kind(b[c:c + 1] or "?", expected), kind(a[c:c + 1] or "?", expected))] += 1
        total.update(moves)
        print(name, ", ".join(f"{x} -> {y}: {n}" for (x, y), n in sorted(moves.items())))
    print("all", ", ".join(f"{x} -> {y}: {n}" for (x, y), n in sorted(total.items())))


if __name__ == "__main__":
    main()
