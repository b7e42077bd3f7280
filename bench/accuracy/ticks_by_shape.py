#!/usr/bin/env python3
"""Columns with a tick beside a solid digit in the tick slices (reader_slices.sh, digits-ticks-*),
read "?" (right) / a digit (wrong) by each engine, by the tick's print weight, pen, width and height.

    bench/accuracy/ticks_by_shape.py WORK_DIR TAG...
"""
import csv, glob, os, re, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_engines import rows
work, tags = sys.argv[1], sys.argv[2:]
fields = {'id': 1, 'code': 2, 'group': 3}
table = {}
for folder in sorted([f for f in glob.glob(os.path.join(work, 'digits-ticks-*')) if os.path.isdir(f)]):
    name = os.path.basename(folder)
    weight = name.split('-')[2]
    truth = {r['image']: r for r in csv.DictReader(open(os.path.join(folder, 'truth.csv')))}
    reads = {t: rows(os.path.join(work, 'out-' + t, name)) for t in tags}
    for sheet, t in truth.items():
        for entry in t['weak_digits'].split():
            m = re.match(r'(id|code|group)(\d+):extra-tick([\d.]+)-w([\d.]+)h([\d.]+)', entry)
            if not m:
                continue
            f, c, pen, w, h = m.group(1), int(m.group(2)), float(m.group(3)), float(m.group(4)), float(m.group(5))
            keys = [('print ' + weight, 'all'), ('all', 'pen 1-1.4' if pen < 1.5 else 'pen 1.5-2'),
                    ('all', 'width 0.4-0.69' if w < 0.7 else 'width 0.7-1'),
                    ('all', 'height 0.5-0.99' if h < 1.0 else 'height 1-1.6'), ('all', 'all')]
            for k in keys:
                cell = table.setdefault(k, {tg: [0, 0, 0] for tg in tags})
                for tg in tags:
                    r = reads[tg].get(sheet)
                    if r is None:
                        cell[tg][2] += 1
                        continue
                    ch = r[fields[f]][c:c + 1] or '?'
                    cell[tg][0 if ch == '?' else 1] += 1
for k in sorted(table):
    print(' | '.join([k[0], k[1]] + [f"{v[0]} / {v[1]}" + (f" (unread sheet {v[2]})" if v[2] else '') for v in table[k].values()]))
