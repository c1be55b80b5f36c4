#!/usr/bin/python3
"""Every compressible file of the built page beside itself as .gz (gzip -9)
and .br (Brotli at its best), for static hosts that serve such files to
browsers that ask for them (scripts/serve_page.py does). The font, WOFF2,
is compressed already. Files are written only when their content changes.

usage: precompress.py SITE_DIR
"""
import gzip
import os
import sys

import brotli

COMPRESSIBLE = (".html", ".js", ".css", ".wasm", ".webmanifest", ".svg", ".json")


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def main():
    site = sys.argv[1]
    for name in sorted(os.listdir(site)):
        if not name.endswith(COMPRESSIBLE):
            continue
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        # mtime 0: the same bytes for the same file, whenever it is built.
        write_if_changed(os.path.join(site, name + ".gz"), gzip.compress(data, 9, mtime=0))
        write_if_changed(os.path.join(site, name + ".br"), brotli.compress(data, quality=11))


if __name__ == "__main__":
    main()
