#!/usr/bin/python3
"""Serves the built page on this machine as a static host would: every file
with its type, the precompressed .br or .gz beside it when the browser
accepts that encoding (Content-Encoding), and the page's Content Security
Policy (the one of its <meta> tag, with what only a header can say) on every
answer. The page's tests serve it the same way.

usage: serve_page.py SITE_DIR [PORT]    (127.0.0.1, port 8000 by default)
"""
import functools
import http.server
import os
import re
import sys
import threading

ENCODINGS = [("br", ".br"), ("gzip", ".gz")]  # the preferred first


def policy_of(site):
    """The policy of the page's <meta> tag, and that no other site may frame it."""
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        found = re.search(r'<meta http-equiv="Content-Security-Policy"\s+content="([^"]+)"', f.read())
    if not found:
        raise RuntimeError(f"{site}/index.html has no Content-Security-Policy")
    return found.group(1) + "; frame-ancestors 'none'"


def accepted(header):
    """The encodings an Accept-Encoding header accepts (q=0 refuses)."""
    names = set()
    for item in header.split(","):
        name, _, parameters = item.strip().partition(";")
        if not re.search(r"q\s*=\s*0(\.0*)?\s*$", parameters):
            names.add(name.strip().lower())
    return names


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".woff2": "font/woff2", ".js": "text/javascript", ".svg": "image/svg+xml"}

    def __init__(self, *args, policy, **kwargs):
        self.policy = policy
        super().__init__(*args, **kwargs)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or path.endswith((".gz", ".br")):
            return super().send_head()
        encoding, body = None, path
        for name, suffix in ENCODINGS:
            if name in accepted(self.headers.get("Accept-Encoding", "")) and os.path.isfile(path + suffix):
                encoding, body = name, path + suffix
                break
        f = open(body, "rb")
        status = os.fstat(f.fileno())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(status.st_size))
        self.send_header("Last-Modified", self.date_time_string(status.st_mtime))
        # Always asked again: the service worker keeps the page for offline.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f

    def end_headers(self):
        self.send_header("Content-Security-Policy", self.policy)
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, *args):
        pass


def serve(site, port=0):
    """Serves site on 127.0.0.1 in a thread: the server and its address."""
    handler = functools.partial(PageHandler, directory=site, policy=policy_of(site))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    server, address = serve(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 8000)
    print(f"Serving the page at {address} (Ctrl+C ends it)", flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()


if __name__ == "__main__":
    main()
