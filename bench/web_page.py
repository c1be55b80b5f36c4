#!/usr/bin/env python3
"""The page's speed and size, in one run, against its targets:

- 100 Executes timed inside the page (the button's click to the second plot
  shown, in a loop in the page's script) against 100 Executes of the desktop
  window built with the same software 80-bit type, timed the same way
  (bench_execute's BM_ExecuteShown: the button's handler, then the message
  loop until both plots are shown): at most 3 times;
- from navigation start to the page ready for input (the module instantiated,
  the controls enabled) against a blank page's load in the same browser: at
  most 5 times;
- a digits chart of six curves over 257 points (N = 2 to 7 on -0.9 .. 3,
  929 x 581 pixels) drawn in the page, from the click on "Построить" to the
  chart on its canvas, against the `soft` build's lnchain-cli digits drawing
  the same picture into a PNG file, as a whole process: at most 3 times;
- the bytes of a first visit, each file the service worker stores at the
  first visit once (not the precompressed copies beside them) after gzip -9:
  at most 0.3 MB. The charts' program, which the page fetches only when the
  part below the window is first needed, is printed apart.

Both pages are served from this machine by Python's http.server; the browser
is Debian's headless Chromium through Selenium. Runs alternate (page, blank,
page, ...) and medians are compared.

usage: web_page.py [SITE_DIR [SOFT_BUILD_DIR]]   (default build/web/web/site, build/soft)
RUNS=11 sets the number of loads of each page and of rounds of 100 Executes.
"""
import csv
import functools
import gzip
import http.server
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXECUTES = 100


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def desktop_execute_ms(soft_build, repetitions):
    """100 Executes of the desktop window with the software type, in ms: the
    median of BM_ExecuteShown's repetitions, times 100."""
    program = os.path.join(soft_build, "bench", "bench_execute")
    with tempfile.NamedTemporaryFile(suffix=".csv") as out:
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_SCALE_FACTOR="1")
        result = subprocess.run([program, "--benchmark_filter=^BM_ExecuteShown$",
                                 f"--benchmark_repetitions={repetitions}", f"--benchmark_out={out.name}",
                                 "--benchmark_out_format=csv"], env=environment, capture_output=True, text=True)
        # Only this one runs, so the program's own summary misses its other figures (status 3).
        if result.returncode not in (0, 3):
            sys.exit(f"{program} failed: {result.stderr}")
        with open(out.name) as f:
            lines = f.read().splitlines()
    header = next(i for i, line in enumerate(lines) if line.startswith("name,"))
    rows = [row for row in csv.DictReader(lines[header:]) if row["name"] == "BM_ExecuteShown"]
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[rows[0]["time_unit"]]
    return statistics.median(float(row["real_time"]) * unit for row in rows) * EXECUTES


def cli_digits_ms(soft, width, height, runs):
    """lnchain-cli digits drawing the page's picture into a PNG file, as a
    whole process: the median of `runs` runs, in ms."""
    program = os.path.join(soft, "lnchain-cli")
    with tempfile.TemporaryDirectory() as folder:
        command = [program, "digits", "--links", "2..7", "--from", "-0.9", "--to", "3",
                   "--size", f"{width}x{height}", "--out", os.path.join(folder, "digits.png")]
        times = []
        for _ in range(runs + 2):
            start = time.perf_counter()
            subprocess.run(command, check=True, env=dict(os.environ, LC_ALL="ru_RU.UTF-8"))
            times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times[2:])


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build/web/web/site")
    soft = sys.argv[2] if len(sys.argv) > 2 else os.path.join(REPO, "build/soft")
    runs = int(os.environ.get("RUNS", "11"))

    with open(os.path.join(site, "sw.js")) as f:
        worker = f.read()
    later = set(re.findall(r'"([^"]+)"', re.search(r"const later = \[(.*)\];", worker).group(1)))
    size = later_size = 0
    for name in sorted(os.listdir(site)):
        if name.endswith((".gz", ".br")):
            continue
        with open(os.path.join(site, name), "rb") as f:
            packed = len(gzip.compress(f.read(), compresslevel=9))
        print(f"  {name:30} {packed:8d} bytes after gzip -9{'   (when the charts are first needed)' if name in later else ''}")
        if name in later:
            later_size += packed
        else:
            size += packed

    # The page and the blank page side by side, from one server.
    root = tempfile.mkdtemp()
    shutil.copytree(site, os.path.join(root, "page"))
    shutil.copy(os.path.join(REPO, "bench", "blank.html"), root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    address = f"http://127.0.0.1:{server.server_address[1]}/"

    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1000,520",
                     "--force-device-scale-factor=1", "--accept-lang=ru-RU"]:
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    wait_ready = """const done = arguments[arguments.length - 1];
        (function poll() { if (document.body && document.body.dataset.ready === 'true') done(+document.body.dataset.readyAt);
                           else setTimeout(poll, 5); })();"""
    wait_load = """const done = arguments[arguments.length - 1];
        (function poll() { const n = performance.getEntriesByType('navigation')[0];
                           if (n && n.loadEventEnd > 0) done(n.loadEventEnd); else setTimeout(poll, 5); })();"""
    executes = """const done = arguments[arguments.length - 1];
        (async () => {
          const button = document.getElementById('Button1');
          for (let i = 0; i < 10; ++i) { button.click(); await lnchainPage.idle(); }
          const start = performance.now();
          for (let i = 0; i < arguments[0]; ++i) { button.click(); await lnchainPage.idle(); }
          done(performance.now() - start);
        })();"""
    # The digits chart drawn again and again: each click timed to the chart
    # on its canvas (the program draws it within the click's handler chain).
    charts = """const done = arguments[arguments.length - 1];
        (async () => {
          await lnchainCharts.ready();
          const button = document.getElementById('DigitsDraw'), canvas = document.getElementById('DigitsChart');
          const drawn = () => new Promise((resolve) => {
            const seen = canvas.dataset.drawn;
            (function poll() { if (canvas.dataset.drawn !== seen) resolve(); else queueMicrotask(poll); })();
          });
          const times = [];
          for (let i = 0; i < 5 + arguments[0]; ++i) {
            const start = performance.now();
            const shown = drawn();
            button.click();
            await shown;
            times.push(performance.now() - start);
            await new Promise((resolve) => setTimeout(resolve, 20));
          }
          done([times.slice(5), canvas.width, canvas.height]);
        })();"""
    driver.set_script_timeout(120)
    page_ready, blank_load, page_executes = [], [], []
    try:
        for _ in range(runs):
            driver.get(address + "blank.html")
            blank_load.append(driver.execute_async_script(wait_load))
            driver.get(address + "page/index.html")
            page_ready.append(driver.execute_async_script(wait_ready))
        driver.find_element("id", "ChkBoxMath").click()  # the library curve, as BM_Execute draws it
        for _ in range(runs):
            page_executes.append(driver.execute_async_script(executes, EXECUTES))
        # Tall enough for the chart's own shape, five to eight.
        driver.set_window_size(1000, 800)
        chart_times, chart_width, chart_height = driver.execute_async_script(charts, 2 * runs)
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(root)
    desktop = desktop_execute_ms(soft, runs)
    cli_digits = cli_digits_ms(soft, chart_width, chart_height, 2 * runs)

    figures = [
        ("100 Executes in the page / the soft desktop build", statistics.median(page_executes), desktop, 3.0),
        ("page ready for input / a blank page loaded", statistics.median(page_ready),
         statistics.median(blank_load), 5.0),
        (f"a digits chart {chart_width} x {chart_height} in the page / lnchain-cli digits",
         statistics.median(chart_times), cli_digits, 3.0),
    ]
    missed = []
    for name, mine, yardstick, target in figures:
        ratio = mine / yardstick
        verdict = "met" if ratio <= target else "not met"
        print(f"  {name:50} {mine:9.2f} ms / {yardstick:8.2f} ms = {ratio:5.2f} x   target <= {target:.1f} x   {verdict}")
        if ratio > target:
            missed.append(name)
    verdict = "met" if size <= 300_000 else "not met"
    print(f"  {'a first visit, after gzip -9':50} {size:9d} bytes   target <= 300000   {verdict}")
    if size > 300_000:
        missed.append("size")
    print(f"  {'the charts program, when first needed, gzip -9':50} {later_size:9d} bytes")
    print("ALL TARGETS MET" if not missed else "TARGETS MISSED: " + "; ".join(missed))


if __name__ == "__main__":
    main()
