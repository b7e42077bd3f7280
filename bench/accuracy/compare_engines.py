#!/usr/bin/env python3
"""Compares two engines' runs of the shared corpora (run_engine.sh outputs), folder by folder.

    bench/accuracy/compare_engines.py WORK_DIR TAG_BEFORE TAG_AFTER

Prints, per folder, the figures of omr-compare's reports (before -> after where they differ) and
the digit columns read by both engines whose reading changed (each column right, "?" or wrong, i.e.
another digit than its truth, or a digit where its truth is "?"), then every sheet whose verdict or
result row differs between the two engines, with its truth.
"""
import csv
import glob
import os
import re
import sys

FIGURES = [
    ("read", r"sheets \d+: to read \d+, read (\d+)"),
    ("skipped", r"skipped (\d+)"),
    ("exact rows", r"exact rows (\d+)"),
    ("other test read", r"read as this test (\d+)"),
    ("pages right", r"page numbers right (\d+)"),
    ("pages wrong", r"page numbers right \d+, wrong (\d+)"),
    ("digits wrong", None),
    ("digits unread", None),
    ("answers missed", r"answers right \d+, missed (\d+)"),
    ("answers phantom", r"answers right \d+, missed \d+, phantom (\d+)"),
    ("answers wrong", r"phantom \d+, wrong (\d+)"),
]


def figures(path):
    text = open(path).read() if os.path.exists(path) else ""
    found = {}
    for name, pattern in FIGURES:
        if pattern:
            m = re.search(pattern, text)
            found[name] = int(m.group(1)) if m else None
    wrong = unread = 0
    for m in re.finditer(r"digits right \d+, wrong (\d+), unread (\d+)", text):
        wrong += int(m.group(1))
        unread += int(m.group(2))
    found["digits wrong"] = wrong
    found["digits unread"] = unread
    return found


def verdicts(path):
    out = {}
    if os.path.exists(path):
        for line in open(path):
            name, _, verdict = line.rstrip("\n").partition(" ")
            out[name] = verdict
    return out


def rows(folder):
    out = {}
    for qz in glob.glob(os.path.join(folder, "*_scorvo_result_global.qz")):
        body = False
        for line in open(qz, encoding="latin-1"):
            if line.startswith("TEST RESULTS:"):
                body = True
                continue
            if not body or line.startswith("PAGE ID"):
                continue
            cells = line.rstrip("\n").split(",")
            if len(cells) > 3:
                out[cells[2]] = [cells[0], cells[1]] + cells[4:]
    return out


def column_kind(truth, read):
    if read == truth:
        return "right"
    return "?" if read == "?" else "wrong"


def column_changes(rb, ra, truth):
    """Per (kind before, kind after) the digit columns of the sheets read by both engines."""
    changes = {}
    for sheet, t in truth.items():
        if sheet not in rb or sheet not in ra:
            continue
        for i, field in ((1, "id"), (2, "code"), (3, "group")):
            expected, before, after = t[field], rb[sheet][i], ra[sheet][i]
            for c in range(len(expected)):
                key = (column_kind(expected[c], before[c:c + 1] or "?"),
                       column_kind(expected[c], after[c:c + 1] or "?"))
                changes[key] = changes.get(key, 0) + 1
    return changes


def changes_text(changes):
    moved = [f"{b} -> {a} {n}" for (b, a), n in sorted(changes.items()) if b != a]
    return ", ".join(moved) if moved else "none changed"


def main():
    work, before, after = sys.argv[1:4]
    base_b = os.path.join(work, "out-" + before)
    base_a = os.path.join(work, "out-" + after)
    names = sorted(os.path.basename(p)[:-8] for p in glob.glob(os.path.join(base_b, "*.run.txt")))
    totals_b, totals_a = {}, {}
    differing = []
    all_changes = {}
    for name in names:
        fb = figures(os.path.join(base_b, name + ".txt"))
        fa = figures(os.path.join(base_a, name + ".txt"))
        cells = []
        for key, _ in FIGURES:
            vb, va = fb.get(key), fa.get(key)
            totals_b[key] = totals_b.get(key, 0) + (vb or 0)
            totals_a[key] = totals_a.get(key, 0) + (va or 0)
            cells.append(f"{vb}" if vb == va else f"{vb} -> {va}")
        print(f"{name}: " + ", ".join(f"{k} {c}" for (k, _), c in zip(FIGURES, cells)))
        vb, va = verdicts(os.path.join(base_b, name + ".run.txt")), verdicts(os.path.join(base_a, name + ".run.txt"))
        rb, ra = rows(os.path.join(base_b, name)), rows(os.path.join(base_a, name))
        truth = {}
        truth_path = os.path.join(work, name, "truth.csv")
        if os.path.exists(truth_path):
            for row in csv.DictReader(open(truth_path)):
                truth[row["image"]] = row
        changes = column_changes(rb, ra, truth)
        for key, n in changes.items():
            all_changes[key] = all_changes.get(key, 0) + n
        if changes:
            print(f"    digit columns ({sum(changes.values())} read by both): {changes_text(changes)}")
        for sheet in sorted(set(vb) | set(va)):
            if vb.get(sheet) != va.get(sheet) or rb.get(sheet) != ra.get(sheet):
                differing.append((name, sheet, vb.get(sheet), va.get(sheet), rb.get(sheet), ra.get(sheet),
                                  truth.get(sheet)))
    print("all: " + ", ".join(
        f"{k} {totals_b[k]}" + ("" if totals_b[k] == totals_a[k] else f" -> {totals_a[k]}") for k, _ in FIGURES))
    print(f"all digit columns ({sum(all_changes.values())} read by both): {changes_text(all_changes)}")
    worse = sum(n for (b, a), n in all_changes.items() if b in ("right", "?") and a == "wrong")
    print(f"columns read right or \"?\" before that read another digit now: {worse}")
    print(f"\n{len(differing)} sheets differ")
    for name, sheet, vb, va, rb, ra, t in differing:
        print(f"- {name}/{sheet}: {vb} -> {va}")
        if rb and ra:
            for i, (x, y) in enumerate(zip(rb, ra)):
                if x != y:
                    field = ["page", "id", "code", "group"][i] if i < 4 else f"Q{i - 4}"
                    expect = ""
                    if t is not None and i >= 4:
                        answers = t["answers"].split(";")
                        if i - 4 < len(answers):
                            expect = f" (truth {answers[i - 4]}, marks {t['row_marks'].split(';')[i - 4]})"
                    elif t is not None and i in (1, 2, 3):
                        expect = f" (truth {t[['page', 'id', 'code', 'group'][i]]})"
                    print(f"    {field}: {x!r} -> {y!r}{expect}")
            if t is not None:
                print(f"    dpi {t['dpi']}, pencil {t['lightest_pencil']}, noise {t['noise']}, weight {t.get('weight')}")


if __name__ == "__main__":
    main()
