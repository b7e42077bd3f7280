#!/usr/bin/env python3
"""Columns marked by a tick running on into the next column's box (tick_slices.sh, tick*-W-D) read by
each engine: the ticked column right / "?" / another digit, and the column it runs into right / "?" /
another digit (of which the tick's own digit), by pen or pencil, how far into the next box, print
weight and resolution, and whether the column beside is ticked on the same digit (tick_pairs).

    bench/accuracy/tick_figures.py WORK_DIR TAG...
"""
import csv
import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_engines import rows  # noqa: E402

FIELDS = {"id": 1, "code": 2, "group": 3}


def place(field, index, truth):
    """The field and column of the next column in the row (ID, code, group side by side)."""
    order = [(f, c) for f in ("id", "code", "group") for c in range(len(truth[f]))]
    at = order.index((field, index))
    return order[at + 1] if at + 1 < len(order) else None


def into_bucket(into):
    for edge in (-1, 0, 1, 2, 3, 4, 5, 6):
        if into < edge:
            return f"into < {edge}"
    return "into >= 6"


def main():
    work, tags = sys.argv[1], sys.argv[2:]
    table = {}
    for folder in sorted(f for f in glob.glob(os.path.join(work, "tick*")) if os.path.isdir(f)):
        name = os.path.basename(folder)
        parts = name.split("-")
        weight, dpi = parts[-2], parts[-1]
        truth = {r["image"]: r for r in csv.DictReader(open(os.path.join(folder, "truth.csv")))}
        reads = {t: rows(os.path.join(work, "out-" + t, name)) for t in tags}
        for sheet, t in truth.items():
            ticked = {}
            for entry in t.get("rowmarks", "").split():
                m = re.match(r"tick:(id|code|group)(\d+)-on(\d)", entry)
                if m:
                    ticked[(m.group(1), int(m.group(2)))] = m.group(3)
            for entry in t.get("rowmarks", "").split():
                m = re.match(r"tick:(id|code|group)(\d+)-on(\d)-into-(-?[\d.]+)-(pencil|pen)", entry)
                if not m:
                    continue
                field, col, digit, into, pen = m.group(1), int(m.group(2)), m.group(3), float(m.group(4)), m.group(5)
                nxt = place(field, col, t)
                prev = [p for p, c in ticked.items() if c == digit and place(p[0], p[1], t) == (field, col)]
                pair = ("first of two on one digit" if nxt and ticked.get(nxt) == digit else
                        "second of two on one digit" if prev else "alone")
                keys = [("all", "all"), ("slice", parts[0]), ("pen", pen), ("into", into_bucket(into)),
                        ("print", weight), ("dpi", dpi), ("ticks", pair)]
                for k in keys:
                    cell = table.setdefault(k, {tg: [0] * 8 for tg in tags})
                    for tg in tags:
                        r = reads[tg].get(sheet)
                        if r is None:
                            cell[tg][6] += 1
                            continue
                        ch = r[FIELDS[field]][col:col + 1] or "?"
                        cell[tg][0 if ch == digit else 1 if ch == "?" else 2] += 1
                        if nxt:
                            due = t[nxt[0]][nxt[1]]
                            got = r[FIELDS[nxt[0]]][nxt[1]:nxt[1] + 1] or "?"
                            cell[tg][3 if got == due else 4 if got == "?" else 5] += 1
                            if got == digit and due != digit:
                                cell[tg][7] += 1  # of those wrong, the tick's own digit
    print("group | " + " | ".join(f"{tg}: ticked right / ? / wrong; next right / ? / wrong (tick's digit)"
                                  for tg in tags))
    for k in sorted(table):
        cells = []
        for v in table[k].values():
            cells.append(f"{v[0]} / {v[1]} / {v[2]}; {v[3]} / {v[4]} / {v[5]} ({v[7]})"
                         + (f" unread sheet {v[6]}" if v[6] else ""))
        print(f"{k[0]} {k[1]} | " + " | ".join(cells))


if __name__ == "__main__":
    main()
