"""Finishes the web build's site once the program is linked and the data packed: the page, the
manifest and its icons, the service worker that keeps this build offline, a gzip and a brotli
copy of each file worth compressing, and build/web/sizes.txt.

The page is written from web/index.html with the raw sizes of the wasm and the data file filled
in, so its progress bar knows how much is coming whatever the transfer's compression. The
service worker is written from web/sw.js with the list of the build's files and a version
drawn from their contents: a new build is a new worker, and the page offers it between races.
The server sends the smallest copy of a file the browser accepts (web/serve.mjs).

sizes.txt gives every file's size raw, gzipped and brotli'd, then the data file's contents by
kind (sounds, the font atlas, pictures, the rest), each kind compressed on its own.

Usage: site.py WEB_SOURCES SITE
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sources = Path(sys.argv[1])
site = Path(sys.argv[2])

BUILT = ["downrush.wasm", "downrush.js", "downrush.data", "downrush.data.js"]
STATIC = ["manifest.webmanifest", "favicon.ico"] + sorted("icons/" + p.name for p in (sources / "icons").glob("*") if p.is_file())
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest")  # pictures are compressed already

for name in STATIC:
    (site / name).parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(sources / name, site / name)

sizes = {name: (site / name).stat().st_size for name in ("downrush.wasm", "downrush.data")}
page = (sources / "index.html").read_text(encoding="utf-8").replace("@DOWNRUSH_SIZES@", json.dumps(sizes))
(site / "index.html").write_text(page, encoding="utf-8")

cached = ["index.html"] + BUILT + STATIC
digest = hashlib.sha256()
for name in cached:
    digest.update(name.encode() + b"\0" + (site / name).read_bytes())
worker = (sources / "sw.js").read_text(encoding="utf-8")
worker = worker.replace("@DOWNRUSH_VERSION@", digest.hexdigest()[:16]).replace("@DOWNRUSH_FILES@", json.dumps(cached))
(site / "sw.js").write_text(worker, encoding="utf-8")

brotli = shutil.which("brotli")


def packed(raw):
    """(gzip size, brotli size or None) of `raw`."""
    gz = len(gzip.compress(raw, compresslevel=9, mtime=0))
    br = None
    if brotli:
        br = len(subprocess.run([brotli, "-c", "-q", "11"], input=raw, capture_output=True, check=True).stdout)
    return gz, br


def written(name):
    """(gzip size, brotli size or None) of the copies written beside `name`: each file is
    compressed once, and the sizes are those of the copies served."""
    path = site / name
    raw = path.read_bytes()
    (site / (name + ".gz")).write_bytes(gzip.compress(raw, compresslevel=9, mtime=0))
    br = None
    if brotli:
        subprocess.run([brotli, "-f", "-q", "11", "-o", str(site / (name + ".br")), str(path)], check=True)
        br = (site / (name + ".br")).stat().st_size
    return (site / (name + ".gz")).stat().st_size, br


def row_of(name):
    raw = (site / name).read_bytes()
    return [len(raw), *(written(name) if name.endswith(COMPRESSED) else packed(raw))]


# Brotli's best setting takes seconds on the wasm and the data: the files are compressed side
# by side, one per core (zlib and the brotli processes run outside Python's lock).
workers = len(os.sched_getaffinity(0))
with ThreadPoolExecutor(max_workers=workers) as pool:
    names = cached + ["sw.js"]
    rows = list(zip(names, pool.map(row_of, names)))
totals = [0, 0, 0]
for _, row in rows:
    for i, value in enumerate(row):
        totals[i] += value or 0


def kind(name):
    if re.search(r"/audio/[^/]+\.(ogg|wav)$", name):
        return "sounds"
    if "/fonts/" in name or name.endswith((".ttf", ".otf")):
        return "fonts"
    if name.endswith(".png"):
        return "pictures"
    return "content (JSON)"


# The data file's parts, from its index: {"filename": …, "start": …, "end": …}.
index = (site / "downrush.data.js").read_text(encoding="utf-8")
data = (site / "downrush.data").read_bytes()
parts = {}
for name, start, end in re.findall(r'"filename":\s*"([^"]*)",\s*"start":\s*(\d+),\s*"end":\s*(\d+)', index):
    parts.setdefault(kind(name), []).append(data[int(start):int(end)])


def kib(value):
    return "-" if value is None else f"{value / 1024:.1f} KiB"


lines = [f"{'file':<28} {'raw':>12} {'gzip':>12} {'brotli':>12}"]
for name, row in rows + [("total", [totals[0], totals[1], totals[2] if brotli else None])]:
    lines.append(f"{name:<28} {kib(row[0]):>12} {kib(row[1]):>12} {kib(row[2]):>12}")
lines.append("")
lines.append("downrush.data holds (each kind compressed alone):")
with ThreadPoolExecutor(max_workers=workers) as pool:
    kinds = sorted(parts)
    packs = list(pool.map(lambda name: packed(b"".join(parts[name])), kinds))
for name, (gz, br) in zip(kinds, packs):
    label = f"  {name} ({len(parts[name])} files)"
    lines.append(f"{label:<28} {kib(len(b''.join(parts[name]))):>12} {kib(gz):>12} {kib(br):>12}")
(site / "sizes.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")
