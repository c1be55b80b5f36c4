#!/usr/bin/env python3
"""Lighthouse on the page, against its targets:

- the accessibility score is 1.0 (every one of Lighthouse's accessibility
  audits that applies passes), in every run;
- the "font-size" audit finds no illegible text (under 12 CSS pixels) at
  all, not merely the 60 % of legible text it asks for itself, in every run;
- medians of the runs: largest contentful paint at most 2.5 s, first
  contentful paint at most 1.8 s, cumulative layout shift at most 0.1, the
  best-practices score 1.0. Total blocking time is printed beside the
  machine's benchmarkIndex, without a target.

The page is served from this machine as scripts/web.sh serves it
(scripts/serve_page.py: its policy as a header, precompressed files); Lighthouse
(bench/lighthouse/node_modules, pinned by bench/lighthouse/package.json:
`npm ci --prefix bench/lighthouse`) drives Debian's Chromium, headless, with
its default settings: the mobile preset, i.e. a phone's screen emulated
(412 x 823 CSS pixels at a ratio of 1.75, touch, a mobile user agent) and
throttling simulated for a slow 4G network and a CPU 4 times slower. It audits
the categories accessibility, best-practices (where "font-size" belongs) and
performance. Every run prints the three scores, LCP, FCP, CLS, TBT, the
machine's benchmarkIndex (Lighthouse's own measure of the CPU's speed, which
the performance figures follow), the share of legible text with every
illegible item, and the failing accessibility audits; then the medians.
The performance figures are shown only: they depend on the machine.

usage: bench/lighthouse.py [SITE_DIR]   (default build/web/web/site)
RUNS=5 sets the number of runs.
Exit status: 0 every target met, 3 one missed, 1 Lighthouse failed.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO, "scripts"))
import serve_page  # noqa: E402
LIGHTHOUSE = os.path.join(REPO, "bench", "lighthouse", "node_modules", "lighthouse", "cli", "index.js")
CATEGORIES = ["accessibility", "best-practices", "performance"]
# Lighthouse's audit ids of the metrics, their names here and units.
METRICS = [("largest-contentful-paint", "LCP", "ms"), ("first-contentful-paint", "FCP", "ms"),
           ("cumulative-layout-shift", "CLS", ""), ("total-blocking-time", "TBT", "ms")]


def lighthouse(url):
    """One run of Lighthouse's command line on url: its report (the LHR) as a dict."""
    with tempfile.TemporaryDirectory() as folder:
        report = os.path.join(folder, "report.json")
        command = ["node", LIGHTHOUSE, url, "--output=json", f"--output-path={report}", "--quiet",
                   "--chrome-flags=--headless=new --no-sandbox", "--only-categories=" + ",".join(CATEGORIES)]
        environment = dict(os.environ, CHROME_PATH="/usr/bin/chromium")
        result = subprocess.run(command, env=environment, capture_output=True, text=True, timeout=600)
        if result.returncode != 0 or not os.path.exists(report):
            sys.stderr.write(result.stdout + result.stderr)
            print(f"lighthouse failed (exit status {result.returncode})")
            sys.exit(1)
        with open(report, encoding="utf-8") as f:
            lhr = json.load(f)
    if lhr.get("runtimeError"):
        print(f"lighthouse could not audit the page: {lhr['runtimeError']}")
        sys.exit(1)
    return lhr


def figures(lhr, base):
    """What one report tells: the scores, the metrics, benchmarkIndex, the
    font-size audit's legible share and illegible items, and the failing
    accessibility audits."""
    audits = lhr["audits"]
    out = {name: lhr["categories"][name]["score"] for name in CATEGORIES}
    for audit, name, _ in METRICS:
        out[name] = audits.get(audit, {}).get("numericValue")
    out["benchmarkIndex"] = lhr.get("environment", {}).get("benchmarkIndex")

    # The font-size table has one row for each CSS rule that makes text
    # illegible (its size "NNpx"), maybe one more for such text not traced to
    # a rule ("< 12px"), and last the legible text ("≥ 12px"), each with its
    # share of the page's text.
    font = audits["font-size"]
    rows = (font.get("details") or {}).get("items", [])
    legible = [row for row in rows if row.get("fontSize", "").startswith("≥")]
    illegible = [row for row in rows if not row.get("fontSize", "").startswith("≥")]
    if legible:
        out["legible %"] = float(legible[0]["coverage"].rstrip("%"))
    elif font.get("score") == 1 and not illegible:
        out["legible %"] = 100.0  # a page without text
    else:
        out["legible %"] = 0.0 if illegible else None
    out["font-size score"] = font.get("score")
    out["font-size note"] = font.get("explanation") or font.get("errorMessage") or ""
    out["illegible"] = [describe(row, base) for row in illegible]

    out["failing accessibility"] = sorted(
        ref["id"] for ref in lhr["categories"]["accessibility"]["auditRefs"]
        if audits[ref["id"]].get("scoreDisplayMode") in ("binary", "numeric")
        and audits[ref["id"]].get("score") is not None and audits[ref["id"]]["score"] < 1)
    out["warnings"] = lhr.get("runWarnings", [])
    return out


def describe(row, base):
    """One illegible item: where its size is set, the rule's selectors or the
    element, the size and its share of the text. Addresses are given relative
    to the page's folder, which the runs serve on different ports."""
    source = row.get("source") or {}
    selector = row.get("selector") or ""
    if isinstance(selector, dict):  # an element: its style attribute sets the size
        selector = f"{selector.get('snippet') or selector.get('selector') or 'an element'}"
    kind = source.get("type")
    if kind == "source-location":
        where = f"{source.get('url', '').replace(base, '')}:{source.get('line', 0) + 1}"
    elif kind == "url":
        where = f"{source.get('value', '').replace(base, '')} (style attribute)"
    else:
        where = str(source.get("value", ""))
    return f"{where} {selector}: {row.get('fontSize')} on {row.get('coverage')} of the text".replace("  ", " ")


def number(value, unit="", digits=0):
    return "n/a" if value is None else f"{value:.{digits}f}{(' ' + unit) if unit else ''}"


def show(label, f):
    print(f"{label}:")
    print(f"  scores: accessibility {number(f['accessibility'], digits=2)}, "
          f"best-practices {number(f['best-practices'], digits=2)}, performance {number(f['performance'], digits=2)}")
    print("  " + ", ".join(f"{name} {number(f[name], unit, 3 if name == 'CLS' else 0)}" for _, name, unit in METRICS)
          + f", benchmarkIndex {number(f['benchmarkIndex'])}")
    print(f"  font-size: {number(f['legible %'], '%', 2)} legible text" +
          (f" ({f['font-size note']})" if f["font-size note"] else ""))
    for item in f["illegible"]:
        print(f"    illegible: {item}")
    print("  failing accessibility audits: " + (", ".join(f["failing accessibility"]) or "none"))
    for warning in f.get("warnings", []):
        print(f"  warning: {warning}")


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build/web/web/site")
    runs = int(os.environ.get("RUNS", "5"))
    if not os.path.exists(LIGHTHOUSE):
        sys.exit(f"{LIGHTHOUSE} is missing: run npm ci --prefix bench/lighthouse")
    if not os.path.exists(os.path.join(site, "index.html")):
        sys.exit(f"{site}/index.html is missing: build the page (scripts/web.sh --build)")

    server, address = serve_page.serve(site)
    url = address + "index.html"
    with open(os.path.join(os.path.dirname(os.path.dirname(LIGHTHOUSE)), "package.json"), encoding="utf-8") as f:
        version = json.load(f)["version"]
    print(f"Lighthouse {version} on {url}, "
          f"mobile preset (Lighthouse's default), {runs} run(s)", flush=True)
    results = []
    try:
        for run in range(runs):
            results.append(figures(lighthouse(url), url.rsplit("/", 1)[0] + "/"))
            show(f"run {run + 1}", results[-1])
            sys.stdout.flush()
    finally:
        server.shutdown()

    keys = CATEGORIES + [name for _, name, _ in METRICS] + ["benchmarkIndex", "legible %"]
    middle = {key: median(r[key] for r in results) for key in keys}
    middle["font-size note"] = ""
    middle["illegible"] = sorted({item for r in results for item in r["illegible"]})
    middle["failing accessibility"] = sorted({a for r in results for a in r["failing accessibility"]})
    show(f"median of {runs} (the lists: every run's together)", middle)

    # A target is missed when any run misses it.
    accessibility = min((r["accessibility"] if r["accessibility"] is not None else 0.0) for r in results)
    illegible = any(r["illegible"] or r["font-size score"] != 1 for r in results)
    missed = []
    verdict = "met" if accessibility >= 1.0 else "not met"
    print(f"  {'accessibility score (lowest of the runs)':50} {accessibility:6.2f}   target >= 1.00   {verdict}")
    if accessibility < 1.0:
        missed.append("accessibility score " + f"{accessibility:.2f}" + " < 1.0 ("
                      + ", ".join(middle["failing accessibility"]) + ")")
    lowest = min((r["legible %"] if r["legible %"] is not None else 0.0) for r in results)
    verdict = "not met" if illegible else "met"
    print(f"  {'legible text, font-size audit (lowest of the runs)':50} {lowest:6.2f} %   target >= 100.00 %   {verdict}")
    if illegible:
        notes = sorted({r["font-size note"] for r in results if r["font-size note"]})
        missed.append(f"font-size: illegible text ({len(middle['illegible'])} item(s)"
                      + "".join(f"; {note}" for note in notes) + ")")
    # The medians against theirs.
    for name, key, target, unit, at_most in (("largest contentful paint", "LCP", 2500, "ms", True),
                                             ("first contentful paint", "FCP", 1800, "ms", True),
                                             ("cumulative layout shift", "CLS", 0.1, "", True),
                                             ("best-practices score", "best-practices", 1.0, "", False)):
        value = middle[key]
        met = value is not None and (value <= target if at_most else value >= target)
        shown = number(value, digits=3 if key == "CLS" or unit == "" else 0)
        print(f"  {name + ' (median)':50} {shown:>9} {unit:2}  target {'<=' if at_most else '>='} {target}   "
              f"{'met' if met else 'not met'}")
        if not met:
            missed.append(f"{name} {shown} {unit}".strip())
    print(f"  {'total blocking time (median), no target':50} {number(middle['TBT']):>9} ms  "
          f"beside benchmarkIndex {number(middle['benchmarkIndex'])}")
    print("ALL TARGETS MET" if not missed else "TARGETS MISSED: " + "; ".join(missed))
    sys.exit(3 if missed else 0)


if __name__ == "__main__":
    main()
