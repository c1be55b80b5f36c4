#!/usr/bin/python3
"""The page's font cut down to what the page can show, as WOFF2: printable
ASCII (every number the program writes, in any syntax), the Russian
alphabet, and every other character of the given files (the page's own
files and the sources of the program's texts: captions, dialog texts,
read-outs, list items). Anything else falls back to a system font.
fontTools (Debian's python3-fonttools, with python3-brotli for WOFF2) keeps
the kept glyphs' outlines, hinting and layout as they are.

usage: subset_font.py FONT OUT_WOFF2 FILE...
"""
import sys

from fontTools import subset


def characters(files):
    wanted = {chr(c) for c in range(0x20, 0x7F)}
    wanted |= {chr(c) for c in range(0x410, 0x450)} | {"Ё", "ё"}
    for name in files:
        with open(name, encoding="utf-8") as f:
            wanted |= {c for c in f.read() if c.isprintable()}
    return "".join(sorted(wanted))


def main():
    font, out, *files = sys.argv[1:]
    if not files:
        sys.exit(__doc__)
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.drop_tables.append("FFTM")  # FontForge's time stamps
    loaded = subset.load_font(font, options)
    cutter = subset.Subsetter(options)
    cutter.populate(text=characters(files))
    cutter.subset(loaded)
    subset.save_font(loaded, out, options)


if __name__ == "__main__":
    main()
