#!/usr/bin/env python3
"""Writes the course chunks of the stunt library into content/chunks/: loops, wall rides,
half-pipes, tubes, flight sections, stunt jumps, boost pads and the finishes with their
multiplier gates. Their numbers are worked out here (a loop's zones follow its curve, a
jump's gap follows the flight), so change them here and run it again:

    tools/course_chunks/make_chunks.py            # writes every chunk of the list below
    tools/course_chunks/make_chunks.py loop       # only those whose file name contains "loop"

The older chunks of the library (straights, bends, ramps, bridges, forks) are edited by hand.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import sections  # noqa: E402
from pieces import write_chunk  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content", "chunks"))


def main(args):
    wanted = args[0] if args else ""
    for name, comment, root in sections.ALL():
        if wanted not in name:
            continue
        write_chunk(os.path.join(ROOT, name + ".json"), comment, root)
        print("wrote content/chunks/%s.json" % name)


if __name__ == "__main__":
    main(sys.argv[1:])
