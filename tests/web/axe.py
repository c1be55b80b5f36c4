#!/usr/bin/env python3
"""axe-core's accessibility checks on the page a Selenium driver has open.

    from axe import violations
    problems = violations(driver)            # [] when the page is clean
    problems = violations(driver, exclude=["#Canvas1"])

violations() loads axe-core (tests/web/node_modules, pinned by
tests/web/package.json: `npm ci --prefix tests/web`) into the driver's
current page and runs it over the whole document with the WCAG 2.0 and 2.1
rules of levels A and AA and axe's best practices. It returns one short line
for every element that breaks a rule: "rule-id: selector (what the rule
asks)". `exclude` takes CSS selectors of elements (and their subtrees) that
the checks leave out.

usage: axe.py --self-test    axe on two small pages, one with two known faults
                             (an image without alt text, an input without a
                             label) and one without any, in headless Chromium
"""
import functools
import http.server
import os
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
AXE_JS = os.path.join(HERE, "node_modules", "axe-core", "axe.min.js")
TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice"]

# Runs in the page after axe.min.js: hands back only what the lines need, or
# the error axe.run threw.
RUN = """const done = arguments[arguments.length - 1];
const exclude = arguments[0], tags = arguments[1];
const context = exclude.length ? {include: [document], exclude: exclude.map(s => [s])} : document;
axe.run(context, {runOnly: {type: 'tag', values: tags}})
  .then(results => done({violations: results.violations.map(v => ({
          id: v.id, help: v.help, targets: v.nodes.map(n => n.target)}))}))
  .catch(error => done({error: String(error && error.stack || error)}));"""


class AxeMissing(RuntimeError):
    pass


def axe_source(path=AXE_JS):
    """axe-core's script, or an error that says how to install it."""
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except FileNotFoundError:
        raise AxeMissing(f"{path} is missing: run npm ci --prefix tests/web") from None


def _selector(target):
    # A target is a list of selectors, one per document: the page, then each
    # frame or shadow root on the way down to the element.
    return " >>> ".join(part if isinstance(part, str) else " >>> ".join(part) for part in target)


def violations(driver, exclude=()):
    """Every element of the driver's current page that breaks one of axe's
    WCAG 2.0/2.1 A and AA rules or best practices, as "rule-id: selector
    (help)" lines, sorted; elements matching the CSS selectors in `exclude`
    are left out."""
    source = axe_source()
    driver.execute_script(source)
    previous = driver.timeouts.script
    driver.set_script_timeout(max(previous or 0, 120))
    try:
        result = driver.execute_async_script(RUN, list(exclude), TAGS)
    finally:
        driver.set_script_timeout(previous)
    if "error" in result:
        raise RuntimeError("axe.run failed: " + result["error"])
    return sorted(f"{v['id']}: {_selector(target)} ({v['help']})"
                  for v in result["violations"] for target in v["targets"])


# --- the self-test ---------------------------------------------------------------

FAULTY = """<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>Two faults</title></head>
<body>
<main>
<h1>Two faults</h1>
<p>An image with no text for those who cannot see it, and a field with no name.</p>
<img id="picture" src="dot.svg" width="20" height="20">
<input id="field" type="text">
</main>
</body>
</html>
"""

CLEAN = """<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>No faults</title></head>
<body>
<main>
<h1>No faults</h1>
<p>The same image and field, each with its text.</p>
<img id="picture" src="dot.svg" width="20" height="20" alt="A black dot">
<label for="field">Name</label>
<input id="field" type="text">
</main>
</body>
</html>
"""

DOT = '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><circle cx="10" cy="10" r="8"/></svg>\n'


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def self_test():
    from selenium import webdriver
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service

    failures, passed = [], []

    def check(condition, what):
        print(("ok:   " if condition else "FAIL: ") + what, flush=True)
        (passed if condition else failures).append(what)

    # A missing axe-core must say how to get it.
    try:
        axe_source(os.path.join(HERE, "no such folder", "axe.min.js"))
        check(False, "a missing axe.min.js raises an error")
    except AxeMissing as error:
        check("npm ci --prefix tests/web" in str(error), f"a missing axe.min.js says how to install it: {error}")
    axe_source()  # the real one must be there for the rest

    with tempfile.TemporaryDirectory() as root:
        for name, text in [("faulty.html", FAULTY), ("clean.html", CLEAN), ("dot.svg", DOT)]:
            with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                f.write(text)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(_QuietHandler, directory=root))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        address = f"http://127.0.0.1:{server.server_address[1]}/"
        options = Options()
        options.binary_location = "/usr/bin/chromium"
        for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=800,600"]:
            options.add_argument(argument)
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            driver.get(address + "faulty.html")
            found = violations(driver)
            print("  the faulty page:", *found, sep="\n    ")
            rules = sorted({line.split(":")[0] for line in found})
            check(rules == ["image-alt", "label"], f"the faulty page breaks image-alt and label, and nothing else: {rules}")
            check(any(line.startswith("image-alt: #picture (") for line in found), "image-alt names the image")
            check(any(line.startswith("label: #field (") for line in found), "label names the field")

            found = violations(driver, exclude=["#picture"])
            rules = sorted({line.split(":")[0] for line in found})
            check(rules == ["label"], f"with the image excluded, only label is left: {rules}")

            driver.get(address + "clean.html")
            found = violations(driver)
            check(found == [], f"the clean page breaks nothing: {found}")
        finally:
            driver.quit()
            server.shutdown()

    print(f"{len(passed)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    if sys.argv[1:] != ["--self-test"]:
        sys.exit("usage: " + __doc__.split("usage: ", 1)[1].rstrip())
    sys.exit(self_test())
