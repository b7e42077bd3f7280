#!/usr/bin/env python3
"""Honest columns of honest_slices.sh's folders (and any other slice folders) as one or two engines
read them, by slice and by the kind of mark.

    bench/accuracy/honest_figures.py [--markdown] [--prefix PREFIX]... WORK_DIR TAG_BEFORE [TAG_AFTER]

Reads WORK_DIR/out-TAG/NAME (run_engine.sh) for every folder NAME of WORK_DIR starting with one of the
PREFIXes ("honest-" unless given; --prefix "" takes every folder). A column whose truth is a digit is honest:
it reads right, "?" or another digit (wrong). A column due "?" (left blank or marked twice) that reads a
digit is counted apart. With two engines only the sheets both read count; the sheets an engine left
unread (refused, or not run) are counted per engine. Three tables: by slice, by the kind of mark (the
truth's "pupil" column, omr-synth's digit_pupil, and its "rowmarks" ticks: ovals and blobs by share and
ink, dashes by kind, pen and ink, ticks by pen) and by where the identity grids are printed
(print_dx/print_dy: in place, up to 2 units off, 2-3 units off) for plain marks, pupils' marks and ticks.
"""
import argparse
import csv
import os
import re
import sys
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_engines import rows  # noqa: E402

FIELDS = (("id", 1), ("code", 2), ("group", 3))


def ink_of(entry):
    """Ink, or pencil by grey: up to 170 the reader's pencil, past it what it leaves as paper."""
    m = re.search(r"-pencil(\d+)$", entry)
    if not m:
        return "ink"
    return "pencil 110-170" if int(m.group(1)) <= 170 else "pencil 171-185"


def mark_kinds(truth):
    """Per (field, column) the kind of a pupil's mark or tick drawn there."""
    kinds = {}
    for entry in truth.get("pupil", "").split():
        m = re.match(r"(id|code|group)(\d+):(oval|blob)([\d.]+)-", entry)
        if m:
            band = "40-59 %" if float(m.group(4)) < 0.6 else "60-75 %"
            kinds[(m.group(1), int(m.group(2)))] = f"{m.group(3)} {band}, {ink_of(entry)}"
            continue
        m = re.match(r"(id|code|group)(\d+):dash-(short|past)[\d.+]*(?:-w([\d.]+))?-", entry)
        if m:
            pen = "" if m.group(4) is None else (", pen 1.5-2.4" if float(m.group(4)) < 2.5 else ", pen 2.5-3.5")
            kinds[(m.group(1), int(m.group(2)))] = f"dash {m.group(3)}{pen}, {ink_of(entry)}"
    for entry in truth.get("rowmarks", "").split():
        m = re.match(r"tick:(id|code|group)(\d+)-on\d-into-[\d.]+-(pencil|pen)$", entry)
        if m:
            kinds[(m.group(1), int(m.group(2)))] = f"tick into the next box, {m.group(3)}"
    return kinds


def print_place(truth):
    """Where the identity grids' print lies, by its farthest way off its place."""
    if "print_dx" not in truth:
        return "in place"
    most = max(abs(float(truth["print_dx"])), abs(float(truth["print_dy"])))
    return "off 0-1.99 units" if most < 2 else "off 2-3 units"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--markdown", action="store_true")
    parser.add_argument("--prefix", action="append")
    parser.add_argument("work")
    parser.add_argument("tags", nargs="+")
    args = parser.parse_args()
    work, tags, markdown = args.work, args.tags[:2], args.markdown
    prefixes = args.prefix if args.prefix is not None else ["honest-"]
    slices = defaultdict(lambda: defaultdict(int))
    kinds = defaultdict(lambda: defaultdict(int))
    places = defaultdict(lambda: defaultdict(int))
    for name in sorted(os.listdir(work)):
        truth_path = os.path.join(work, name, "truth.csv")
        if not os.path.exists(truth_path) or not any(name.startswith(p) for p in prefixes):
            continue
        reads = {t: rows(os.path.join(work, "out-" + t, name)) for t in tags}
        for t in csv.DictReader(open(truth_path)):
            sheet = t["image"]
            if t["expected"] != "corrected":
                continue
            unread = [tag for tag in tags if sheet not in reads[tag]]
            for tag in unread:
                slices[name][tag + " unread"] += 1
            if unread:
                continue
            drawn = mark_kinds(t)
            place = print_place(t)
            for field, at in FIELDS:
                for c, due in enumerate(t[field]):
                    kind = drawn.get((field, c), "plain mark")
                    family = {"tick": "ticks", "plain": "plain marks"}.get(kind.split()[0], "pupils' marks")
                    counted = [slices[name]] if due == "?" else \
                        [slices[name], kinds[kind], places[f"{family}, print {place}"]]
                    for n in counted:
                        n["columns"] += int(due != "?")
                    for tag in tags:
                        got = reads[tag][sheet][at][c:c + 1] or "?"
                        if due == "?":
                            slices[name][tag + " due? digit"] += int(got != "?")
                            continue
                        outcome = "right" if got == due else ("?" if got == "?" else "wrong")
                        for n in counted:
                            n[tag + " " + outcome] += 1

    def cell(n, tag):
        text = f"{n[tag + ' right']} / {n[tag + ' ?']} / {n[tag + ' wrong']}"
        extra = []
        if n[tag + " due? digit"]:
            extra.append(f"{n[tag + ' due? digit']} due \"?\" read a digit")
        if n[tag + " unread"]:
            extra.append(f"{n[tag + ' unread']} sheets unread")
        return text + (" (" + ", ".join(extra) + ")" if extra else "")

    head = ["slice", "honest columns"] + [f"{tag}: right / \"?\" / another digit" for tag in tags]
    for title, table in (("slice", slices), ("mark", kinds), ("where printed", places)):
        if not table:
            continue
        if markdown:
            print(f"\nby {title}\n\n| " + " | ".join([title] + head[1:]) + " |")
            print("|" + "---|" * len(head))
        else:
            print(f"\nby {title}: " + "; ".join(head[1:]))
        for key in sorted(table):
            n = table[key]
            cells = [key, str(n["columns"])] + [cell(n, tag) for tag in tags]
            print(("| " + " | ".join(cells) + " |") if markdown else ": ".join([cells[0], "; ".join(cells[1:])]))


if __name__ == "__main__":
    main()
