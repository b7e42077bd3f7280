#!/usr/bin/env python3
"""The figures of the sweep of where lines end (line_end_sweep.sh), for one engine or two.

    bench/accuracy/sweep_figures.py WORK_DIR TAG [TAG_AFTER] [--markdown]

Every digit column a line of the sweep crosses or ends beside (the truth's "sweep" condition,
omr-synth's sweep_end: "middle:cross=4+5:beside=3+6:on=7", the columns of the row counted from the
ID's first, the code's and the group's after the ID's) is counted in its cell: resolution, the
outline the ends were placed by ("crossed": the far outline of the boxes the line crosses, "beside":
the near outline of the box beside them), the offset of the ends past it (negative: short of it), the
boxes crossed, the line's thickness and grey, where the line lies in the row (left, middle, right),
whether the column is crossed or beside, and what the columns hold ("blank", "marked" once on another
digit, "second": marked once with a pupil's pencil mark under the line, due "?" where crossed, and
"pale" the crossed columns whose pencil mark is of grey 171-185, past what the reader sees as a mark
even without a line, when the truth names the greys).

A column due a digit reads right, "?" or a wrong digit; a column due "?" (blank, or marked twice)
reads "?" (right) or a digit ("digit"), and "line" counts the digits that are the line's own.
Columns of sheets the engine did not read count as "unread". Writes every cell to
WORK_DIR/sweep-TAG.csv and prints: the totals per content and column; per outline and offset the
columns read wrong (a blank or a doubled column read as a digit, a marked one read as another digit)
and the marked columns read "?"; per line (content, boxes crossed, thickness, grey, outline) the
columns read wrong and the offsets where they were. With TAG_AFTER, both engines side by
side and every column's move between them (sheets both read). --markdown prints the tables of
docs/accuracy.md instead.
"""
import csv
import os
import sys
from collections import Counter, defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_engines import rows  # noqa: E402

CONTENTS = {"0": "blank", "1": "marked", "2": "second"}
# Pencil lighter than this lies past the alignment's cleaning and is no mark even alone: a second mark
# of grey 171-185 under a line counts apart ("pale", when the truth names the greys).
PALEST_SEEN = 170
KEY = ["dpi", "outline", "offset", "span", "width", "grey", "dy", "where", "column", "content", "print"]


def outcome(expected, read, line_digit):
    if read is None:
        return "unread"
    read = read or "?"
    if expected == "?":
        if read == "?":
            return "right"
        return "line" if read == line_digit else "digit"
    if read == expected:
        return "right"
    return "?" if read == "?" else "wrong"


def columns_of(t):
    """Per sweep column of the sheet: (where, crossed or beside, the line's digit, the grey of the
    pencil mark under the line or None)."""
    out = {}
    for item in t.get("sweep", "").split():
        parts = item.split(":")
        fields = dict(p.split("=", 1) for p in parts[1:])
        greys = [int(g) for g in filter(None, fields.get("second", "").split("+"))]
        crossed = [int(c) for c in filter(None, fields.get("cross", "").split("+"))]
        for i, c in enumerate(crossed):
            out[c] = (parts[0], "crossed", fields["on"], greys[i] if i < len(greys) else None)
        for c in filter(None, fields.get("beside", "").split("+")):
            out[int(c)] = (parts[0], "beside", fields["on"], None)
    return out


def collect(work, tags):
    """cells[key][tag][outcome] and moves[(content, column)][(before, after)]."""
    cells = defaultdict(lambda: defaultdict(Counter))
    moves = defaultdict(Counter)
    for name in sorted(os.listdir(work)):
        truth_path = os.path.join(work, name, "truth.csv")
        if not name.startswith("end-") or not os.path.exists(truth_path):
            continue
        read = {tag: rows(os.path.join(work, "out-" + tag, name)) for tag in tags}
        for t in csv.DictReader(open(truth_path)):
            expected = t["id"] + t["code"] + t["group"]
            base = {
                "dpi": t["dpi"], "outline": t["sweep_end"], "offset": t["sweep_offset"],
                "span": t["sweep_span"], "width": t["sweep_width"], "grey": t["sweep_grey"],
                "dy": t.get("sweep_dy") or "0",
                # Where the identity grids are printed off their place (SWEEP_SHIFT), right/down.
                "print": (t.get("print_dx") or "0") + "/" + (t.get("print_dy") or "0"),
                "content": CONTENTS.get(t["sweep_content"], t["sweep_content"]),
            }
            got = {}
            for tag in tags:
                row = read[tag].get(t["image"])
                got[tag] = "".join(row[1:4]) if row else None
            for c, (where, role, digit, second) in columns_of(t).items():
                content = base["content"]
                if second is not None and second > PALEST_SEEN:
                    content = "pale"
                key = tuple({**base, "where": where, "column": role, "content": content}[k] for k in KEY)
                kinds = []
                for tag in tags:
                    r = got[tag]
                    kind = outcome(expected[c], None if r is None else r[c:c + 1], digit)
                    cells[key][tag][kind] += 1
                    kinds.append(kind)
                if len(tags) == 2 and "unread" not in kinds:
                    moves[(content, role)][tuple(kinds)] += 1
    return cells, moves


KINDS = ["right", "?", "wrong", "digit", "line", "unread"]


def fmt(counter):
    n = sum(counter.values())
    return f"{n} cols: " + ", ".join(f"{k} {counter[k]}" for k in KINDS if counter[k])


def bad(counter):
    return counter["wrong"] + counter["digit"] + counter["line"]


def spans_text(offsets):
    """Offsets as runs: [-3, -2.5, -2, 1] -> "-3.00..-2.00, +1.00" (runs of the smallest step)."""
    if not offsets:
        return ""
    steps = [b - a for a, b in zip(offsets, offsets[1:])]
    step = min(steps) if steps else 0
    runs = [[offsets[0], offsets[0]]]
    for x in offsets[1:]:
        if abs(x - runs[-1][1] - step) < 1e-6:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    return ", ".join(f"{a:+.2f}" if a == b else f"{a:+.2f}..{b:+.2f}" for a, b in runs)


def markdown(cells, tags):
    """The tables of docs/accuracy.md: per line the columns read wrong (and marked columns read "?")
    by outline and content, and per offset the same summed over the lines."""
    def cell_text(c, content):
        n = sum(c.values())
        if n == 0:
            return "-"
        if content == "marked":
            return f"{c['?']} / {c['wrong']}"
        return f"{bad(c)}"

    def joined(per, content):
        return " → ".join(cell_text(per[t], content) for t in tags)

    contents = ["blank", "marked", "second", "pale"]
    by_line = defaultdict(lambda: defaultdict(Counter))
    by_offset = defaultdict(lambda: defaultdict(Counter))
    sizes = defaultdict(Counter)
    for key, per in cells.items():
        k = dict(zip(KEY, key))
        line = (float(k["width"]), int(k["grey"]), int(k["span"]))
        for tag in tags:
            by_line[(line, k["outline"], k["content"])][tag].update(per[tag])
            by_offset[(float(k["offset"]), k["outline"], k["content"])][tag].update(per[tag])
        sizes[(line, k["outline"])][k["content"]] += sum(per[tags[0]].values())
    print("| line (thickness / grey), boxes crossed | ends by | blank read as a digit | marked read "
          "\"?\" / another digit | second mark read as a digit | pale second mark read as a digit |")
    print("|---|---|---|---|---|---|")
    for line in sorted({g[0] for g in by_line}):
        for outline in ("crossed", "beside"):
            if not sizes[(line, outline)]:
                continue
            row = [joined(by_line[(line, outline, c)], c) for c in contents]
            where = "far outline" if outline == "crossed" else "next box's outline"
            print(f"| {line[0]:g} / {line[1]}, {line[2]} | {where} | " + " | ".join(row) + " |")
    n = sizes[next(iter(sizes))]
    print(f"\nColumns in each row of that table (both resolutions, every place in the row and offset): "
          f"blank {n['blank']}, marked {n['marked']}, second and pale {n['second'] + n['pale']} together "
          "(how many are pale differs from line to line).\n")
    print("Per offset, the ends by the far outline / by the next box's outline:\n")
    print("| offset | blank read as a digit | marked read \"?\" / another digit, far outline | the same, "
          "next box's outline | second mark read as a digit | pale second mark read as a digit |")
    print("|---|---|---|---|---|---|")
    for offset in sorted({g[0] for g in by_offset}):
        def two(content):
            return " / ".join(joined(by_offset[(offset, o, content)], content) for o in ("crossed", "beside"))
        print(f"| {offset:+.2f} | {two('blank')} | {joined(by_offset[(offset, 'crossed', 'marked')], 'marked')} | "
              f"{joined(by_offset[(offset, 'beside', 'marked')], 'marked')} | {two('second')} | {two('pale')} |")


def main():
    work = sys.argv[1]
    tags = [a for a in sys.argv[2:] if not a.startswith("--")][:2]
    cells, moves = collect(work, tags)
    if "--markdown" in sys.argv:
        markdown(cells, tags)
        return
    if not cells:
        print("no sweep folders read in", work)
        return
    with open(os.path.join(work, "sweep-" + "-".join(tags) + ".csv"), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(KEY + [f"{tag}:{k}" for tag in tags for k in KINDS])
        for key in sorted(cells):
            w.writerow(list(key) + [cells[key][tag][k] for tag in tags for k in KINDS])

    def total(select, group):
        out = defaultdict(lambda: defaultdict(Counter))
        for key, per in cells.items():
            k = dict(zip(KEY, key))
            if select(k):
                for tag in tags:
                    out[group(k)][tag].update(per[tag])
        return out

    columns = sum(sum(per[tags[0]].values()) for per in cells.values())
    print(f"{len(cells)} cells, {columns} columns by a line; engines: {' -> '.join(tags)}")
    print("\ntotals (content / column: " + " -> ".join(tags) + ")")
    for g, per in sorted(total(lambda k: True, lambda k: (k["content"], k["column"])).items()):
        print(f"  {g[0]:6} / {g[1]:7}: " + " -> ".join(fmt(per[tag]) for tag in tags))
    print("\nby resolution (wrong = a blank or doubled column read as a digit, a marked one as another)")
    for g, per in sorted(total(lambda k: True, lambda k: (k["dpi"], k["content"])).items()):
        print(f"  {g[0]:4} dpi {g[1]:6}: " + " -> ".join(fmt(per[tag]) for tag in tags))
    for outline in ("crossed", "beside"):
        per_offset = total(lambda k, o=outline: k["outline"] == o,
                           lambda k: (float(k["offset"]), k["content"]))
        if not per_offset:
            continue
        print(f"\nends by the {outline} outline: offset | blank read as a digit | marked read \"?\" / "
              "another digit | second mark read as a digit | pale second mark (171-185) read as a digit "
              "(of the columns, " + " -> ".join(tags) + ")")
        for offset in sorted({g[0] for g in per_offset}):
            parts = []
            for content in ("blank", "marked", "second", "pale"):
                per = per_offset.get((offset, content))
                if per is None:
                    parts.append("-")
                    continue
                if content == "marked":
                    parts.append(" -> ".join(f"{per[t]['?']}/{per[t]['wrong']} of {sum(per[t].values())}"
                                             for t in tags))
                else:
                    parts.append(" -> ".join(f"{per[t]['digit'] + per[t]['line']} of {sum(per[t].values())}"
                                             for t in tags))
            print(f"  {offset:+5.2f} | " + " | ".join(parts))
    print("\nby line (content, boxes crossed, thickness / grey, outline): columns read wrong of the "
          "columns, marked columns read \"?\", and the offsets where a column read wrong")
    lines = defaultdict(lambda: defaultdict(Counter))
    wrong_at = defaultdict(lambda: defaultdict(set))
    for key, per in cells.items():
        k = dict(zip(KEY, key))
        g = (k["content"], k["span"], float(k["width"]), int(k["grey"]), k["outline"], float(k["dy"]),
             k["print"])
        for tag in tags:
            lines[g][tag].update(per[tag])
            if bad(per[tag]):
                wrong_at[g][tag].add(float(k["offset"]))
    for g in sorted(lines):
        per = lines[g]
        text = []
        for tag in tags:
            c = per[tag]
            at = spans_text(sorted(wrong_at[g][tag]))
            text.append(f"{bad(c)} of {sum(c.values())}" + (f", ? {c['?']}" if g[0] == "marked" else "") +
                        (f" at {at}" if at else ""))
        off_middle = f" {g[5]:+.1f} off the middle" if g[5] else ""
        print_off = f" print off {g[6]}" if g[6] != "0/0" else ""
        print(f"  {g[0]:6} span {g[1]} {g[2]:.1f} / {g[3]:3}{off_middle}{print_off} by {g[4]:7}: " +
              " -> ".join(text))
    if len(tags) == 2:
        print("\nmoves, sheets both read (content / column: before -> after)")
        for g, counter in sorted(moves.items()):
            print(f"  {g[0]:6} / {g[1]:7}: " +
                  ", ".join(f"{a} -> {b}: {n}" for (a, b), n in sorted(counter.items())))


if __name__ == "__main__":
    main()
