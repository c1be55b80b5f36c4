#!/usr/bin/env python3
"""The page in a real browser: headless Chromium, driven by Selenium, against
the page served from its built files. For a small table of cases (pairwise
over the number of links, the library curve, the browser's language and the
device pixel ratio) both plot canvases must equal, pixel for pixel, the
window's plots for the same inputs and ratio: lnchain-cli render of the same
build's type draws those (its own tests hold it to the window's bitmaps). A
drag over a plot must give the window's read-out, worked out independently by
tests/e2e/expected_readout.py; the library failure and a fault of the fraction
must open the window's boxes; tabbing must visit the controls in the window's
order, then the two plots, then the controls of the part below, then leave
the page; a new device pixel ratio must draw the plots again at that ratio; and
every control must stand at its place and size of the window's geometry table
(form/FormGeometry.h), read here from the table's source.

usage: page_test.py SITE_DIR LNCHAIN_CLI
"""
import base64
import os
import re
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import serve_page  # noqa: E402
EXPECTED_READOUT = os.path.join(HERE, "..", "e2e", "expected_readout.py")
GEOMETRY = os.path.join(HERE, "..", "..", "form", "FormGeometry.h")

COMMA = {"lang": "ru-RU", "locale": "ru_RU.UTF-8", "separator": ","}
FULL_STOP = {"lang": "en-US", "locale": "C.UTF-8", "separator": "."}

# Pairwise over links (2, 7), library (off, on), language and ratio (1, 2).
# Links are set as a user would: the list, the arrow keys; "typed" types the
# number into the text field, which leaves no item selected: 8 links, the
# window's rule for the same keystrokes.
CASES = [
    {"name": "two links, comma, ratio 1", "links": 2, "set": "default", "library": False, "language": COMMA,
     "ratio": 1, "xb": None},
    {"name": "two links and the library, full stop, ratio 2", "links": 2, "set": "default", "library": True,
     "language": FULL_STOP, "ratio": 2, "xb": "-0.4"},
    {"name": "seven links from the list, full stop, ratio 2", "links": 7, "set": "list", "library": False,
     "language": FULL_STOP, "ratio": 2, "xb": "-0.4"},
    {"name": "seven links by the arrow keys and the library, comma, ratio 2", "links": 7, "set": "keys",
     "library": True, "language": COMMA, "ratio": 2, "xb": None},
    {"name": "7 typed (8 links) and the library, full stop, ratio 1", "links": 8, "set": "typed", "library": True,
     "language": FULL_STOP, "ratio": 1, "xb": "-0.4"},
]

failures = []


def finish(passed):
    """The end of a run: the count of failures, or what passed."""
    if failures:
        print(f"{len(failures)} failures")
        sys.exit(1)
    print("PASS:", passed)


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)
    return condition


# --- the page, served ---------------------------------------------------------

def serve(site, port=0):
    """The page served as scripts/web.sh serves it: its policy as a header,
    precompressed files with their encoding."""
    return serve_page.serve(site, port)


def browser(language, ratio):
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1000,520",
                     f"--force-device-scale-factor={ratio}", f"--accept-lang={language['lang']}",
                     f"--lang={language['lang']}"]:
        options.add_argument(argument)
    # The console, for the errors and the policy's reports.
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def open_page(driver, address):
    driver.get(address)
    deadline = time.time() + 30
    while not driver.execute_script("return document.body.dataset.ready === 'true'"):
        if time.time() > deadline:
            raise RuntimeError("the page did not get ready")
        time.sleep(0.05)


def wait_idle(driver):
    """Until the program has finished the event it was given."""
    deadline = time.time() + 30
    while driver.execute_script("return document.body.dataset.busy === 'true'"):
        if time.time() > deadline:
            raise RuntimeError("the program did not finish")
        time.sleep(0.02)


def type_into(driver, element_id, text):
    element = driver.find_element(By.ID, element_id)
    element.click()
    element.send_keys(Keys.CONTROL, "a")
    element.send_keys(text)


def canvas_pixels_at(driver, selector):
    """The canvas a CSS selector finds: its size and RGBA bytes."""
    width, height, data = driver.execute_script("""
        const c = document.querySelector(arguments[0]);
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let s = '';
        for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
        return [c.width, c.height, btoa(s)];""", selector)
    return width, height, base64.b64decode(data)


def canvas_pixels(driver, panel):
    """The plot canvas of a host panel: its size and RGBA bytes."""
    return canvas_pixels_at(driver, "#" + panel + " canvas")


def png_pixels(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True)
    width, height = map(int, size.stdout.split())
    rgba = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    return width, height, rgba


def window_plots(cli, case, ratio, folder):
    """The window's two plots for the case, as lnchain-cli render draws them."""
    f, e = os.path.join(folder, "f.png"), os.path.join(folder, "e.png")
    xb = case["xb"] or "-0,4"
    arguments = [cli, "render", "--links", str(case["links"]), "--from", xb, "--to", case.get("xe", "1"),
                 "--scale", str(ratio),
                 "--function-out", f, "--error-out", e]
    if case["library"]:
        arguments.append("--library")
    environment = dict(os.environ, LC_ALL=case["language"]["locale"])
    subprocess.run(arguments, check=True, env=environment, capture_output=True)
    return png_pixels(f), png_pixels(e)


def expect_same_pixels(page, window, what):
    pw, ph, pd = page
    ww, wh, wd = window
    if not check((pw, ph) == (ww, wh), f"{what}: the canvas is {pw} x {ph}, the window's plot {ww} x {wh}"):
        return
    if pd != wd:
        differing = [i // 4 for i in range(0, len(pd), 4) if pd[i:i + 3] != wd[i:i + 3]]
        first = differing[0]
        check(False, f"{what}: {len(differing)} pixels differ, the first at ({first % pw}, {first // pw})")


def set_links(driver, case):
    if case["set"] == "list":
        driver.find_element(By.ID, "CbBoxChainNumDrop").click()
        driver.find_element(By.XPATH, f"//ul[@id='CbBoxChainNumList']/li[text()='{case['links']}']").click()
    elif case["set"] == "keys":
        field = driver.find_element(By.ID, "CbBoxChainNum")
        field.click()
        for _ in range(case["links"] - 2):
            field.send_keys(Keys.ARROW_DOWN)
    elif case["set"] == "typed":
        type_into(driver, "CbBoxChainNum", "7")


def mouse(driver, kind, x, y, buttons):
    driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
        "type": kind, "x": x, "y": y, "button": "left", "buttons": buttons, "clickCount": 1})


def drag_and_read(driver, panel, column_from, column_to, ratio):
    """Drags over a plot's canvas from one CSS column to another; the title
    line's text after the release, and the device column released at."""
    left, top = driver.execute_script(
        "const r = document.querySelector('#' + arguments[0] + ' canvas').getBoundingClientRect();"
        "return [r.left, r.top];", panel)
    mouse(driver, "mousePressed", left + column_from + 0.25, top + 150.25, 1)
    mouse(driver, "mouseMoved", left + column_to + 0.25, top + 150.25, 1)
    mouse(driver, "mouseReleased", left + column_to + 0.25, top + 150.25, 0)
    wait_idle(driver)
    text = driver.find_element(By.ID, panel + "-LabelWImgXY").text
    return text, int((column_to + 0.25) * ratio)


def expected_readout(plot, case, width, column):
    xb = case["xb"] or "-0,4"
    out = subprocess.run([sys.executable, EXPECTED_READOUT, plot, str(case["links"]), xb, "1", str(width),
                          str(column)], check=True, capture_output=True, text=True).stdout.strip()
    return out if case["language"]["separator"] == "," else out.replace(",", ".")


def run_case(address, cli, case, folder):
    print("---", case["name"], flush=True)
    ratio = case["ratio"]
    driver = browser(case["language"], ratio)
    try:
        open_page(driver, address)
        check(driver.execute_script("return window.devicePixelRatio") == ratio, "the device pixel ratio")
        if case["xb"]:
            type_into(driver, "EdXb", case["xb"])
        set_links(driver, case)
        if case["library"]:
            driver.find_element(By.ID, "ChkBoxMath").click()
        driver.find_element(By.ID, "Button1").click()
        wait_idle(driver)
        f, e = window_plots(cli, case, ratio, folder)
        expect_same_pixels(canvas_pixels(driver, "PanelFunc"), f, case["name"] + ", the fraction's plot")
        expect_same_pixels(canvas_pixels(driver, "PanelAE"), e, case["name"] + ", the error plot")

        # With the library curve drawn over the fraction, the cursor reads it.
        function = "library" if case["library"] else "func"
        for panel, plot, width in (("PanelFunc", function, 413), ("PanelAE", "error", 461)):
            text, column = drag_and_read(driver, panel, 60, 204, ratio)
            expected = expected_readout(plot, case, width * ratio, column)
            check(text == expected, f"{case['name']}: the {plot} read-out is {text!r}, the window's {expected!r}")
    finally:
        driver.quit()


def dialog_of(driver):
    return driver.execute_script("""
        const d = document.getElementById('MessageBox');
        return d.open ? [d.querySelector('.caption').textContent, d.querySelector('.text').textContent] : null;""")


def geometry_table():
    """The client area and the controls of the window's geometry table, from its source."""
    with open(GEOMETRY, encoding="utf-8") as source:
        text = source.read()
    constants = dict(re.findall(r"constexpr int (kForm1\w+) = (\d+);", text))
    client = (int(constants["kForm1ClientWidth"]), int(constants["kForm1ClientHeight"]))
    controls = [(name, kind, *map(int, numbers.split(",")))
                for name, kind, numbers in re.findall(
                    r'\{"(\w+)", TControlKind::(\w+), ([\d, ]+?)\}', text)]
    controls = [c if len(c) == 6 else c + (0, 0) for c in controls]
    if len(controls) != 10:
        raise RuntimeError(f"read {len(controls)} controls from {GEOMETRY}, not the window's ten")
    return client, controls


def check_geometry(driver):
    """Each control's rectangle, in CSS pixels from the client area's corner, is the table's."""
    client, controls = geometry_table()
    rect = "const r = document.getElementById(arguments[0]).getBoundingClientRect(); return [r.left, r.top, r.width, r.height];"
    form = driver.execute_script(rect, "Form1")
    check(tuple(form[2:]) == client, f"the client area measures {form[2:]}, the table {client}")
    for name, kind, left, top, width, height in controls:
        element = name + "Box" if kind in ("CheckBox", "ComboBox") else name
        r = driver.execute_script(rect, element)
        place = (r[0] - form[0], r[1] - form[1])
        if kind == "Label":  # sized to its caption, as in the window
            check(place == (left, top), f"{element} stands at {place}, the table {(left, top)}")
        else:
            got = place + tuple(r[2:])
            check(got == (left, top, width, height), f"{element} is {got}, the table {(left, top, width, height)}")


def run_dialogs_and_tabs(address):
    print("--- the boxes, the tab order and a new ratio", flush=True)
    driver = browser(COMMA, 1)
    try:
        open_page(driver, address)
        check_geometry(driver)
        # The tab order of the window, then the plots, then out of the page,
        # by the order of the elements alone.
        check(driver.execute_script("return [...document.querySelectorAll('[tabindex]')].every(e => e.tabIndex <= 0)"),
              "no positive tabindex")
        # Then the part below: its files are not offered before anything is
        # drawn, and disabled buttons take no focus.
        order = ["EdXe", "Button1", "EdXb", "ChkBoxMath", "CbBoxChainNum", "PanelFunc", "PanelAE",
                 "DigitsFrom", "DigitsTo", *[f"DigitsLinks-{n}" for n in range(2, 9)], "DigitsLibrary",
                 "DigitsTextbook", "DigitsDraw", "ConvergeAt", "ConvergeMax", "ConvergeDraw", "BODY"]
        # A check box of N has no id: its group's and its value.
        here = """const e = document.activeElement, group = e.closest('fieldset');
                  return e.tagName === 'CANVAS' ? e.parentElement.id
                       : !e.id && group ? group.id + '-' + e.value : e.id || e.tagName;"""
        check(driver.execute_script(here) == "EdXe", "the focus starts in Xe")
        visited = ["EdXe"]
        for _ in range(len(order) - 1):
            driver.switch_to.active_element.send_keys(Keys.TAB)
            visited.append(driver.execute_script(here))
        check(visited == order, f"tabbing visits {visited}, the window {order}")
        driver.find_element(By.ID, "CbBoxChainNum").click()
        driver.switch_to.active_element.send_keys(Keys.SHIFT, Keys.TAB)
        check(driver.execute_script(here) == "ChkBoxMath", "shift+tab goes back")

        boxes = [
            ("-1,5", "Information", "Наблюдались ошибки вычисления\nфункций из библиотеки Math.\nГрафик абс. ошибок отменен."),
            ("-1", "Lnchain", "Floating point division by zero."),
        ]
        for xb, caption, text in boxes:
            type_into(driver, "EdXb", xb)
            driver.find_element(By.ID, "Button1").click()
            deadline = time.time() + 10
            while dialog_of(driver) is None and time.time() < deadline:
                time.sleep(0.02)
            check(dialog_of(driver) == [caption, text], f"Xb = {xb}: the box shows {dialog_of(driver)}")
            driver.switch_to.active_element.send_keys(Keys.ENTER)
            wait_idle(driver)
            check(dialog_of(driver) is None, f"Xb = {xb}: OK closes the box")
            check(driver.switch_to.active_element.get_attribute("id") == "Button1",
                  f"Xb = {xb}: the focus goes back to the button")

        # The browser zoomed: both plots drawn again at the new ratio.
        type_into(driver, "EdXb", "-0,4")
        driver.find_element(By.ID, "Button1").click()
        wait_idle(driver)
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 1000, "height": 520, "deviceScaleFactor": 2, "mobile": False})
        deadline = time.time() + 10
        while canvas_pixels(driver, "PanelFunc")[0] != 826 and time.time() < deadline:
            time.sleep(0.05)
        wait_idle(driver)
        return driver
    except Exception:
        driver.quit()
        raise


def main():
    site, cli = sys.argv[1:3]
    server, address = serve(site)
    with tempfile.TemporaryDirectory() as folder:
        for case in CASES:
            run_case(address, cli, case, folder)
        driver = run_dialogs_and_tabs(address)
        try:
            zoomed = {"links": 2, "library": False, "language": COMMA, "xb": None}
            f, e = window_plots(cli, zoomed, 2, folder)
            expect_same_pixels(canvas_pixels(driver, "PanelFunc"), f, "after the zoom, the fraction's plot")
            expect_same_pixels(canvas_pixels(driver, "PanelAE"), e, "after the zoom, the error plot")
        finally:
            driver.quit()
    server.shutdown()
    finish("the page's plots, read-outs, boxes, tab order, ratio change and geometry are the window's")


if __name__ == "__main__":
    main()
