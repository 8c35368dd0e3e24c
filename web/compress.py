"""Writes a gzip and a brotli copy of each of the page's files and build/web/sizes.txt.

The server sends the smallest copy the browser accepts (web/serve.mjs). The page is written
from web/index.html with the raw sizes of the wasm and the data file filled in, so its progress
bar knows how much is coming whatever the transfer's compression.

Usage: compress.py SITE FILE...
"""
import gzip
import json
import shutil
import subprocess
import sys
from pathlib import Path

site = Path(sys.argv[1])
names = sys.argv[2:]
template = Path(__file__).with_name("index.html").read_text(encoding="utf-8")
sizes = {name: (site / name).stat().st_size for name in ("downrush.wasm", "downrush.data")}
(site / "index.html").write_text(template.replace("@DOWNRUSH_SIZES@", json.dumps(sizes)), encoding="utf-8")

brotli = shutil.which("brotli")
rows = []
totals = [0, 0, 0]
for name in names:
    path = site / name
    raw = path.read_bytes()
    packed = gzip.compress(raw, compresslevel=9, mtime=0)
    (site / (name + ".gz")).write_bytes(packed)
    row = [len(raw), len(packed), None]
    if brotli:
        subprocess.run([brotli, "-f", "-q", "11", "-o", str(site / (name + ".br")), str(path)], check=True)
        row[2] = (site / (name + ".br")).stat().st_size
    rows.append((name, row))
    for i, value in enumerate(row):
        totals[i] += value or 0


def kib(value):
    return "-" if value is None else f"{value / 1024:.1f} KiB"


lines = [f"{'file':<18} {'raw':>12} {'gzip':>12} {'brotli':>12}"]
for name, row in rows + [("total", [totals[0], totals[1], totals[2] if brotli else None])]:
    lines.append(f"{name:<18} {kib(row[0]):>12} {kib(row[1]):>12} {kib(row[2]):>12}")
(site / "sizes.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")
