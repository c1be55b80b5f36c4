#!/usr/bin/env python3
"""The part below the window, "Цифры и сходимость", in headless Chromium
against the command line of the software type's build (its lnchain-cli
digits, converge, render and table, which draw and write with the same
layers):

- for a small table of cases (sets of N, intervals across 0, close to -1
  and over the gaps below -1, the library's and the classical fraction's
  curves on and off, the browser's language with its decimal separator,
  device pixel ratios 1 and 2) each chart's canvas has the size of the
  part's layout rule, worked out here, and equals pixel for pixel the
  command line's PNG at that size and ratio;
- every file saved from the page is the command line's for the same
  inputs: the charts' SVG and the convergence table's CSV byte for byte,
  the window's plots' SVG and their table's CSV too; the PNG files pixel
  for pixel (the window's plots at the plot's ratio);
- a bad input (not a number in the reader's syntax, an interval that does
  not go up, no N, M not a whole number from 2 to 1000, an x where the
  program's fraction faults) gets a Russian message beside its field, the
  field is marked invalid and the first bad field takes the focus; nothing
  is drawn, no box opens, the console stays clean; once the inputs are
  good again the messages go;
- a chart drawn puts its settings into the address, and that address
  opened in a fresh page draws the same charts, pixel for pixel;
- Enter in a field of a form draws its chart, as its button does.

usage: charts_test.py SITE_DIR LNCHAIN_CLI
"""
import math
import os
import re
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from page_test import (COMMA, FULL_STOP, browser, canvas_pixels_at, check, expect_same_pixels, finish, open_page,
                       png_pixels, serve, type_into, wait_idle)

# Numbers are written here with a full stop, typed into the page with the
# reader's separator; the command line takes the full stop in any locale.
# Each browser (language, ratio) draws its cases one after another in one
# page: whatever a case left behind would show in the next one's pixels.
DIGITS = [
    {"name": "N 2..7 over -0.9 .. 3", "language": COMMA, "ratio": 1, "from": "-0.9", "to": "3",
     "links": [2, 3, 4, 5, 6, 7], "library": False, "textbook": False, "submit": "click"},
    {"name": "N 3 over -2 .. 1 (gaps below -1), the library", "language": COMMA, "ratio": 1, "from": "-2",
     "to": "1", "links": [3], "library": True, "textbook": False, "submit": "enter"},
    {"name": "N 2, 4, 8 over -0.999 .. 0.5, the library and the classical", "language": FULL_STOP, "ratio": 2,
     "from": "-0.999", "to": "0.5", "links": [2, 4, 8], "library": True, "textbook": True, "submit": "enter"},
    {"name": "N 5..8 over -0.5 .. 0.5, the classical", "language": FULL_STOP, "ratio": 2, "from": "-0.5",
     "to": "0.5", "links": [5, 6, 7, 8], "library": False, "textbook": True, "submit": "click"},
]
CONVERGE = [
    {"name": "x = 1, M = 24", "language": COMMA, "ratio": 1, "at": "1", "max": "24", "submit": "click"},
    {"name": "x = -0.999, M = 40", "language": COMMA, "ratio": 1, "at": "-0.999", "max": "40", "submit": "enter"},
    {"name": "x = -0.4, M = 16", "language": FULL_STOP, "ratio": 2, "at": "-0.4", "max": "16", "submit": "click"},
]
# The window's Execute whose plots and table are saved from the part.
WINDOW = [
    {"language": COMMA, "ratio": 1, "xb": "-0.9", "xe": "3", "links": 7, "library": True},
    {"language": FULL_STOP, "ratio": 2, "xb": "-0.4", "xe": "1", "links": 2, "library": False},
]

DIGITS_FIELDS = ["DigitsFrom", "DigitsTo", "DigitsLinks"]
CONVERGE_FIELDS = ["ConvergeAt", "ConvergeMax"]
# Bad inputs, each over good ones (GOOD): what is typed or checked, and the
# fields that must get a message, the first of them focused. "{s}" is the
# reader's decimal separator, "{o}" the other one.
GOOD = {"DigitsFrom": "-0{s}9", "DigitsTo": "3", "links": [2, 3, 4, 5, 6, 7], "ConvergeAt": "1",
        "ConvergeMax": "24"}
BAD = [
    ("x from is not a number", {"DigitsFrom": "abc"}, ["DigitsFrom"]),
    ("x from with the other language's separator", {"DigitsFrom": "-0{o}9"}, ["DigitsFrom"]),
    ("an empty end", {"DigitsTo": ""}, ["DigitsTo"]),
    ("the interval's ends equal", {"DigitsFrom": "1", "DigitsTo": "1"}, ["DigitsTo"]),
    ("the interval going down", {"DigitsFrom": "2{s}5", "DigitsTo": "-0{s}5"}, ["DigitsTo"]),
    ("no N checked", {"links": []}, ["DigitsLinks"]),
    ("both ends not numbers and no N", {"DigitsFrom": "x", "DigitsTo": "2x", "links": []}, DIGITS_FIELDS),
    ("M = 1", {"ConvergeMax": "1"}, ["ConvergeMax"]),
    ("M = 1001", {"ConvergeMax": "1001"}, ["ConvergeMax"]),
    ("M = 2.5", {"ConvergeMax": "2{s}5"}, ["ConvergeMax"]),
    ("x = -1, where the fraction faults", {"ConvergeAt": "-1"}, ["ConvergeAt"]),
    ("x not a number and M = 0", {"ConvergeAt": "e1", "ConvergeMax": "0"}, CONVERGE_FIELDS),
]

PLOT_FILES = [("SaveFunctionPng", "lnchain-function.png"), ("SaveFunctionSvg", "lnchain-function.svg"),
              ("SaveErrorPng", "lnchain-error.png"), ("SaveErrorSvg", "lnchain-error.svg"),
              ("SaveTableCsv", "lnchain-table.csv")]
CHART_FILES = {"DigitsChart": [("SaveDigitsPng", "lnchain-digits.png"), ("SaveDigitsSvg", "lnchain-digits.svg")],
               "ConvergeChart": [("SaveConvergePng", "lnchain-converge.png"),
                                 ("SaveConvergeSvg", "lnchain-converge.svg"),
                                 ("SaveConvergeCsv", "lnchain-converge.csv")]}


def typed(number, language):
    return number.replace(".", language["separator"])


# --- the command line ---------------------------------------------------------

def run_cli(cli, language, *arguments):
    """lnchain-cli in the language's locale (its labels' separator): its stdout."""
    environment = dict(os.environ, LC_ALL=language["locale"])
    return subprocess.run([cli, *arguments], check=True, env=environment, capture_output=True).stdout


def size_arguments(size, ratio, path):
    """--size for every picture, --scale for a PNG only."""
    width, height = size
    scale = ["--scale", f"{ratio:g}"] if path.endswith(".png") else []
    return ["--size", f"{width}x{height}", *scale]


def cli_digits(cli, case, size, ratio, path):
    arguments = ["digits", "--links", ",".join(map(str, case["links"])), "--from", case["from"], "--to", case["to"],
                 *size_arguments(size, ratio, path), "--out", path]
    arguments += ["--library"] * case["library"] + ["--textbook"] * case["textbook"]
    run_cli(cli, case["language"], *arguments)


def cli_converge(cli, case, size, ratio, path):
    run_cli(cli, case["language"], "converge", "--at", case["at"], "--max-links", case["max"], "--plot", path,
            *size_arguments(size, ratio, path))


def cli_window_files(cli, case, folder):
    """The window's plots as PNG at the plot's ratio and as SVG, and their table."""
    common = ["--links", str(case["links"]), "--from", case["xb"], "--to", case["xe"]]
    library = ["--library"] if case["library"] else []
    files = {name: os.path.join(folder, "cli-" + name) for _, name in PLOT_FILES}
    for kind, scale in (("png", ["--scale", f"{case['ratio']:g}"]), ("svg", [])):
        run_cli(cli, case["language"], "render", *common, *library, *scale,
                "--function-out", files[f"lnchain-function.{kind}"], "--error-out", files[f"lnchain-error.{kind}"])
    with open(files["lnchain-table.csv"], "wb") as table:
        table.write(run_cli(cli, case["language"], "table", *common, "--reference"))
    return files


# --- the page -----------------------------------------------------------------

def chart_pixels(driver, canvas_id):
    return canvas_pixels_at(driver, "#" + canvas_id)


def drawn(driver, canvas_id):
    return int(driver.execute_script("return document.getElementById(arguments[0]).dataset.drawn || 0", canvas_id))


def charts_ready(driver):
    driver.execute_async_script("lnchainCharts.ready().then(() => arguments[0](true))")


def open_fresh(driver, address):
    """The page loaded anew (a new fragment alone would not load it), once it
    has followed its address."""
    driver.get("about:blank")
    open_page(driver, address)
    deadline = time.time() + 30
    while driver.execute_script("return document.body.dataset.followed") != "true":
        if time.time() > deadline:
            raise RuntimeError("the page did not follow its address")
        time.sleep(0.05)
    charts_ready(driver)


def set_links(driver, links):
    for box in driver.find_elements(By.CSS_SELECTOR, "#DigitsLinks input"):
        if box.is_selected() != (int(box.get_attribute("value")) in links):
            box.click()


def set_box(driver, box_id, on):
    box = driver.find_element(By.ID, box_id)
    if box.is_selected() != on:
        box.click()


def submit(driver, how, field, button, canvas_id):
    """Clicks the form's button or presses Enter in a field; until drawn."""
    before = drawn(driver, canvas_id)
    if how == "enter":
        driver.find_element(By.ID, field).send_keys(Keys.ENTER)
    else:
        driver.find_element(By.ID, button).click()
    deadline = time.time() + 20
    while drawn(driver, canvas_id) == before:
        if time.time() > deadline:
            raise RuntimeError(f"{canvas_id} was not drawn")
        time.sleep(0.02)


def chart_size(driver, canvas_id, ratio, what):
    """The chart's size by the part's rule, from its room and the screen:
    width clamp(room, 480, 4000), height five eighths of it within 300 ..
    the screen's height less 16, the ratio the device's (here, where the
    room holds the chart at scale 1). Checked against the canvas."""
    room, screen, canvas = driver.execute_script("""
        const c = document.getElementById(arguments[0]);
        return [c.parentElement.clientWidth, document.documentElement.clientHeight,
                [c.width, c.height, c.style.width, c.style.height]];""", canvas_id)
    width = max(480, min(4000, math.floor(room)))
    height = max(300, min(screen - 16, math.floor(width * 5 / 8 + 0.5)))
    expected = [round(width * ratio), round(height * ratio), f"{width}px", f"{height}px"]
    check(canvas == expected, f"{what}: the canvas is {canvas}, the layout's rule {expected} (room {room}, "
                              f"screen {screen})")
    return width, height


def download(driver, folder, button):
    """Clicks a save button: the file it saved, read and taken out of the folder."""
    check(driver.find_element(By.ID, button).is_enabled(), f"{button} is enabled")
    before = set(os.listdir(folder))
    driver.find_element(By.ID, button).click()
    deadline = time.time() + 15
    while time.time() < deadline:
        new = [n for n in set(os.listdir(folder)) - before if not n.endswith(".crdownload")]
        if new:
            path = os.path.join(folder, new[0])
            with open(path, "rb") as f:
                data = f.read()
            os.remove(path)
            return new[0], data
        time.sleep(0.05)
    raise RuntimeError(f"{button} saved nothing")


def pixels_of(data, folder):
    path = os.path.join(folder, "page.png")
    with open(path, "wb") as f:
        f.write(data)
    return png_pixels(path)


def expect_saved(driver, downloads, button, name, expected_path, folder, what):
    """A saved file against the command line's: PNG by its pixels, any other byte for byte."""
    saved, data = download(driver, downloads, button)
    check(saved == name, f"{what}: {button} saved {saved!r}, not {name!r}")
    if name.endswith(".png"):
        expect_same_pixels(pixels_of(data, folder), png_pixels(expected_path), f"{what}, {name}")
        return
    with open(expected_path, "rb") as f:
        expected = f.read()
    if data != expected:
        at = next((i for i, (a, b) in enumerate(zip(data, expected)) if a != b), min(len(data), len(expected)))
        check(False, f"{what}: {name} differs from the command line's at byte {at} "
                     f"({len(data)} bytes, the command line's {len(expected)})")


def check_window_files(driver, cli, case, downloads, folder):
    what = "the window's plots, " + case["language"]["lang"]
    check(all(not driver.find_element(By.ID, b).is_enabled() for b, _ in PLOT_FILES),
          f"{what}: files offered before an Execute")
    type_into(driver, "EdXb", typed(case["xb"], case["language"]))
    type_into(driver, "EdXe", typed(case["xe"], case["language"]))
    if case["links"] != 2:
        driver.find_element(By.ID, "CbBoxChainNumDrop").click()
        driver.find_element(By.XPATH, f"//ul[@id='CbBoxChainNumList']/li[text()='{case['links']}']").click()
    set_box(driver, "ChkBoxMath", case["library"])
    driver.find_element(By.ID, "Button1").click()
    wait_idle(driver)
    files = cli_window_files(cli, case, folder)
    for button, name in PLOT_FILES:
        expect_saved(driver, downloads, button, name, files[name], folder, what)


def draw_digits(driver, case):
    language = case["language"]
    type_into(driver, "DigitsFrom", typed(case["from"], language))
    type_into(driver, "DigitsTo", typed(case["to"], language))
    set_links(driver, case["links"])
    set_box(driver, "DigitsLibrary", case["library"])
    set_box(driver, "DigitsTextbook", case["textbook"])
    submit(driver, case["submit"], "DigitsFrom", "DigitsDraw", "DigitsChart")


def draw_convergence(driver, case):
    type_into(driver, "ConvergeAt", typed(case["at"], case["language"]))
    type_into(driver, "ConvergeMax", case["max"])
    submit(driver, case["submit"], "ConvergeAt", "ConvergeDraw", "ConvergeChart")


def check_chart(driver, cli, case, canvas_id, draw_on_cli, downloads, folder):
    """A chart drawn: its size, its pixels and its files against the command line's."""
    what = case["name"] + ", " + case["language"]["lang"] + f", ratio {case['ratio']}"
    print("---", what, flush=True)
    size = chart_size(driver, canvas_id, case["ratio"], what)
    png, svg = os.path.join(folder, "cli.png"), os.path.join(folder, "cli.svg")
    draw_on_cli(cli, case, size, case["ratio"], png)
    draw_on_cli(cli, case, size, case["ratio"], svg)
    expected = {".png": png, ".svg": svg}
    if canvas_id == "ConvergeChart":
        expected[".csv"] = os.path.join(folder, "cli.csv")
        with open(expected[".csv"], "wb") as f:
            f.write(run_cli(cli, case["language"], "converge", "--at", case["at"], "--max-links", case["max"],
                            "--format", "csv"))
    expect_same_pixels(chart_pixels(driver, canvas_id), png_pixels(png), what + ", the canvas")
    for button, name in CHART_FILES[canvas_id]:
        expect_saved(driver, downloads, button, name, expected[os.path.splitext(name)[1]], folder, what)


def address_setup(driver):
    fragment = driver.execute_script("return location.hash")
    return dict(part.split("=", 1) for part in fragment.lstrip("#").split("&") if "=" in part)


def check_address(driver, address, digits, convergence):
    """The address after both charts: their settings; opened afresh, the same charts."""
    what = "the address, " + digits["language"]["lang"]
    setup = address_setup(driver)
    expected = {"dxb": digits["from"], "dxe": digits["to"], "dn": ",".join(map(str, digits["links"])),
                "dlib": str(int(digits["library"])), "dtb": str(int(digits["textbook"])),
                "cx": convergence["at"], "cm": convergence["max"]}
    got = {key: setup.get(key) for key in expected}
    check(got == expected, f"{what}: it carries {got}, not {expected}")
    shown = {c: chart_pixels(driver, c) for c in ("DigitsChart", "ConvergeChart")}
    fragment = driver.execute_script("return location.hash")
    open_fresh(driver, address + fragment)
    language = digits["language"]
    fields = driver.execute_script("return [DigitsFrom.value, DigitsTo.value, ConvergeAt.value, ConvergeMax.value]")
    wanted = [typed(digits["from"], language), typed(digits["to"], language), typed(convergence["at"], language),
              convergence["max"]]
    check(fields == wanted, f"{what}: opened afresh, the fields hold {fields}, not {wanted}")
    for canvas_id, pixels in shown.items():
        expect_same_pixels(chart_pixels(driver, canvas_id), pixels, f"{what}: opened afresh, {canvas_id}")


def field_states(driver):
    return driver.execute_script("""
        const states = {};
        for (const id of arguments[0]) {
          const e = document.getElementById(id);
          states[id] = [document.getElementById(id + '-Message').textContent, e.getAttribute('aria-invalid')];
        }
        const a = document.activeElement, group = a.closest('fieldset');
        return [states, group && a.tagName === 'INPUT' && !a.id ? group.id : a.id,
                document.getElementById('MessageBox').open];""", DIGITS_FIELDS + CONVERGE_FIELDS)


def fill(driver, values, language):
    other = "." if language["separator"] == "," else ","
    for key, value in values.items():
        if key == "links":
            set_links(driver, value)
        else:
            # (Typing nothing would leave the selected text.)
            type_into(driver, key, value.format(s=language["separator"], o=other) or Keys.BACKSPACE)


def console_errors(driver):
    return [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]


def check_bad_inputs(driver, language):
    """Each bad input over good ones: its messages, the focus, nothing drawn."""
    print("--- bad inputs,", language["lang"], flush=True)
    console_errors(driver)  # from here on
    shown = {c: (drawn(driver, c), chart_pixels(driver, c)) for c in ("DigitsChart", "ConvergeChart")}
    number = re.compile(r"\d[.,]\d")
    fill(driver, GOOD, language)
    for name, values, bad in BAD:
        what = f"{language['lang']}, {name}"
        fill(driver, values, language)
        digits = bad[0] in DIGITS_FIELDS
        driver.find_element(By.ID, "DigitsDraw" if digits else "ConvergeDraw").click()
        deadline = time.time() + 10
        while not field_states(driver)[0][bad[0]][0] and time.time() < deadline:
            time.sleep(0.02)
        states, focused, box = field_states(driver)
        for field in DIGITS_FIELDS if digits else CONVERGE_FIELDS:
            message, invalid = states[field]
            if field in bad:
                check(re.search("[а-яА-Я]", message) and invalid == "true",
                      f"{what}: {field} has the message {message!r}, aria-invalid {invalid!r}")
                separators = {m[1] for m in number.findall(message)}
                check(separators <= {language["separator"]},
                      f"{what}: {field}'s message writes numbers with {separators}: {message!r}")
            else:
                check(not message and invalid is None, f"{what}: {field} has the message {message!r}, "
                                                       f"aria-invalid {invalid!r}")
        check(focused == bad[0], f"{what}: the focus is on {focused!r}, not {bad[0]!r}")
        check(not box, f"{what}: a box opened")
        for canvas_id, (count, _) in shown.items():
            check(drawn(driver, canvas_id) == count, f"{what}: {canvas_id} was drawn")
        errors = console_errors(driver)
        check(not errors, f"{what}: the console shows {errors}")
        fill(driver, {key: GOOD[key] for key in values}, language)
    for canvas_id, (_, pixels) in shown.items():
        expect_same_pixels(chart_pixels(driver, canvas_id), pixels, f"{language['lang']}, after the bad inputs, "
                                                                    f"{canvas_id}")
    # Good inputs again: both charts drawn, every message gone.
    submit(driver, "click", "DigitsFrom", "DigitsDraw", "DigitsChart")
    submit(driver, "click", "ConvergeAt", "ConvergeDraw", "ConvergeChart")
    states = field_states(driver)[0]
    check(all(state == ["", None] for state in states.values()), f"{language['lang']}, good again: {states}")


def run_browser(address, cli, language, ratio, folder):
    downloads = os.path.join(folder, f"downloads-{language['lang']}-{ratio}")
    os.makedirs(downloads)
    driver = browser(language, ratio)
    try:
        driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
        open_page(driver, address)
        charts_ready(driver)
        check(driver.execute_script("return window.devicePixelRatio") == ratio, "the device pixel ratio")
        check(all(not driver.find_element(By.ID, b).is_enabled() for files in CHART_FILES.values() for b, _ in files),
              f"{language['lang']}: a chart's files offered before it is drawn")
        # Before it is drawn a chart takes no room: no blank canvas, nothing
        # for a screen reader to name.
        blank = driver.execute_script(
            "return [DigitsChart, ConvergeChart].map((c) => getComputedStyle(c).display + ' ' + c.offsetHeight)")
        check(blank == ["none 0", "none 0"], f"{language['lang']}: the charts before they are drawn: {blank}")
        for case in WINDOW:
            if (case["language"], case["ratio"]) == (language, ratio):
                check_window_files(driver, cli, case, downloads, folder)
        digits = [c for c in DIGITS if (c["language"], c["ratio"]) == (language, ratio)]
        convergence = [c for c in CONVERGE if (c["language"], c["ratio"]) == (language, ratio)]
        for case in digits:
            draw_digits(driver, case)
            check_chart(driver, cli, case, "DigitsChart", cli_digits, downloads, folder)
        for case in convergence:
            draw_convergence(driver, case)
            check_chart(driver, cli, case, "ConvergeChart", cli_converge, downloads, folder)
        errors = console_errors(driver)
        check(not errors, f"{language['lang']}: the console shows {errors}")
        check_address(driver, address, digits[-1], convergence[-1])
        check_bad_inputs(driver, language)
    finally:
        driver.quit()


def main():
    site, cli = sys.argv[1:3]
    server, address = serve(site)
    with tempfile.TemporaryDirectory() as folder:
        for language, ratio in ((COMMA, 1), (FULL_STOP, 2)):
            run_browser(address, cli, language, ratio, folder)
    server.shutdown()
    finish("the charts below the window, their files and the window's are the command line's; bad inputs are "
           "answered beside their fields; the address and Enter draw them")


if __name__ == "__main__":
    main()
