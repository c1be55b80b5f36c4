#!/usr/bin/env python3
"""The page as its users hold it, in headless Chromium: on phones (Chromium's
mobile emulation with touch), by a finger, by the keyboard alone, and as a
screen reader sees it.

- Phone layouts, portrait and landscape, with the window's plots and the
  two charts below drawn: no sideways scrolling, everything inside the
  width (a chart wider than the room shown scaled down to it), tap targets
  of 44 x 44 CSS pixels and more (the part below's too), no text below 12
  pixels (16 in the inputs), each plot's and chart's canvas one pixel to
  one device pixel at its own ratio.
- Where a plot's own ratio comes out as one the labels' glyphs are made for,
  its canvas equals lnchain-cli render at that ratio, pixel for pixel; also
  after the phone is turned.
- A finger dragged sideways over a plot gives the window's read-out for the
  sample under it (tests/e2e/expected_readout.py) and leaves the page where
  it was sideways; one dragged downwards scrolls the page.
- The keys of a focused plot put the cursor on the samples the test works
  out; the live region, the plots' names and descriptions, and the message
  box's role are in Chromium's accessibility tree.
- axe-core finds no violation of WCAG 2.1 A/AA or its best practices in
  either layout, the charts below the window drawn.
- The tone of a curve, rendered offline, rises and falls with the curve.

usage: access_test.py SITE_DIR LNCHAIN_CLI
"""
import importlib.util
import os
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import axe
from page_test import (COMMA, EXPECTED_READOUT, browser, canvas_pixels, check, dialog_of, expect_same_pixels,
                       expected_readout, finish, open_page, serve, type_into, wait_idle, window_plots)

spec = importlib.util.spec_from_file_location("expected_readout", EXPECTED_READOUT)
readout = importlib.util.module_from_spec(spec)
spec.loader.exec_module(readout)

# Every run computes seven links from the list, the library curve drawn.
CASE = {"links": 7, "library": True, "language": COMMA, "xb": None}

# Phones as Chromium's device emulation holds them: CSS pixels and ratio.
PHONES = [
    ("phone, portrait", 390, 844, 3),
    ("phone, landscape", 844, 390, 3),
    ("small phone, portrait", 320, 568, 2),
    ("small phone, landscape", 568, 320, 2),
    # Its plots' ratios clamped to 1: fewer device pixels than canvas pixels.
    ("small phone at ratio 1", 360, 640, 1),
]

# The window's panels, CSS pixels.
PANELS = {"PanelFunc": (433, 361), "PanelAE": (481, 361)}


def emulate(driver, width, height, ratio):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


def execute_case(driver):
    driver.execute_script("document.getElementById('CbBoxChainNum').scrollIntoView()")
    driver.find_element(By.ID, "CbBoxChainNumDrop").click()
    driver.find_element(By.XPATH, f"//ul[@id='CbBoxChainNumList']/li[text()='{CASE['links']}']").click()
    driver.find_element(By.ID, "ChkBoxMath").click()
    driver.find_element(By.ID, "Button1").click()
    wait_idle(driver)


def draw_charts(driver):
    """Both charts of the part below the window, at their defaults."""
    driver.execute_async_script("lnchainCharts.ready().then(() => arguments[0](true))")
    for form, canvas in (("DigitsDraw", "DigitsChart"), ("ConvergeDraw", "ConvergeChart")):
        driver.execute_script("document.getElementById(arguments[0]).scrollIntoView()", form)
        driver.find_element(By.ID, form).click()
        deadline = time.time() + 10
        while not driver.execute_script("return document.getElementById(arguments[0]).dataset.drawn", canvas):
            if time.time() > deadline:
                raise RuntimeError(canvas + " was not drawn")
            time.sleep(0.05)


def wait_for_ratio(driver, panel, ratio):
    """Until the plot's canvas has its panel's size at that ratio."""
    width = round(PANELS[panel][0] - 20) * ratio
    deadline = time.time() + 10
    while canvas_pixels(driver, panel)[0] != round(width) and time.time() < deadline:
        time.sleep(0.05)
    wait_idle(driver)


LAYOUT_FACTS = """
const root = document.documentElement, width = root.clientWidth;
const rect = (e) => e.getBoundingClientRect();
const outside = [...document.querySelectorAll('#Form1 > *, #Form1 canvas, #Study *')]
  .filter((e) => rect(e).width && (rect(e).left < -0.5 || rect(e).right > width + 0.5)).map((e) => e.id || e.className);
const targets = [...['EdXb', 'EdXe', 'CbBoxChainNum', 'CbBoxChainNumDrop', 'ChkBoxMathBox', 'Button1']
                   .map((id) => document.getElementById(id)),
                 ...document.querySelectorAll(
                   '#Study input[type=text], #DigitsLinks label, #Study .check, #Study button')]
  .map((e) => [e.id || e.textContent.trim(), rect(e)]).filter(([id, r]) => r.width < 44 || r.height < 44)
  .map(([id, r]) => id + ' ' + Math.round(r.width) + 'x' + Math.round(r.height));
const small = [];
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
while (walker.nextNode()) {
  const e = walker.currentNode.parentElement;
  if (!walker.currentNode.textContent.trim() || e.closest('.unseen, [hidden], dialog:not([open]), script')) continue;
  const size = parseFloat(getComputedStyle(e).fontSize);
  if (size < 12) small.push(e.id + ' ' + size);
}
for (const input of document.querySelectorAll('input[type=text]')) {
  const size = parseFloat(getComputedStyle(input).fontSize);
  if (size < 16) small.push(input.id + ' ' + size);
}
const canvases = [...document.querySelectorAll('#Form1 canvas')].map((c) => [c.parentElement.id, c.width, rect(c).width]);
const charts = [...document.querySelectorAll('#Study canvas')]
  .map((c) => [c.id, c.width, rect(c).width, c.parentElement.clientWidth, c.hidden]);
window.scrollTo(200, window.scrollY);
return {scrollWidth: root.scrollWidth, width, scrollX: window.scrollX, outside, targets, small, canvases, charts,
        ratio: window.devicePixelRatio};"""


def check_phone_layout(driver, name):
    facts = driver.execute_script(LAYOUT_FACTS)
    check(facts["scrollWidth"] <= facts["width"] and facts["scrollX"] == 0,
          f"{name}: the page scrolls sideways ({facts['scrollWidth']} px in {facts['width']})")
    check(not facts["outside"], f"{name}: outside the width: {facts['outside']}")
    check(not facts["targets"], f"{name}: tap targets below 44 x 44: {facts['targets']}")
    check(not facts["small"], f"{name}: text below 12 px (16 in inputs): {facts['small']}")
    for panel, pixels, shown in facts["canvases"]:
        # One canvas pixel to one device pixel, unless the ratio was clamped.
        own = pixels / (PANELS[panel][0] - 20)
        if 1 < own < 4:
            check(abs(pixels - shown * facts["ratio"]) <= 1,
                  f"{name}: {panel}'s canvas has {pixels} pixels over {shown * facts['ratio']:.1f} device pixels")
    for chart, pixels, shown, room, hidden in facts["charts"]:
        if not check(not hidden, f"{name}: {chart} is not drawn"):
            continue
        # Drawn never narrower than 480 CSS pixels: on a phone, the whole
        # chart scaled down to its room.
        check(abs(shown - room) <= 0.5, f"{name}: {chart} is {shown} px wide in {room}")
        if 1 < pixels / max(480, room) < 4:
            check(abs(pixels - shown * facts["ratio"]) <= 1,
                  f"{name}: {chart}'s canvas has {pixels} pixels over {shown * facts['ratio']:.1f} device pixels")
    # The list of N opened: its items are targets too.
    driver.execute_script("document.getElementById('CbBoxChainNum').scrollIntoView()")
    driver.find_element(By.ID, "CbBoxChainNumDrop").click()
    items = driver.execute_script(
        "return [...document.querySelectorAll('#CbBoxChainNumList li')].map(li => li.getBoundingClientRect().height)")
    check(min(items) >= 44, f"{name}: list items {items} px high")
    driver.find_element(By.ID, "CbBoxChainNumDrop").click()
    # A finger on the error plot reads the sample under it: the bitmap's
    # column where the finger is, whatever the scale and the ratio.
    text, column, pixels = drag_by_touch(driver, "PanelAE", 0.1, 0.37)
    expected = expected_readout("error", CASE, pixels, column)
    check(text == expected, f"{name}: a finger reads {text!r}, the window {expected!r}")


def drag_by_touch(driver, panel, start, end):
    """A finger across a plot, from one fraction of its width to another:
    the title line after, the bitmap's column under the finger at the end,
    and the bitmap's width."""
    driver.execute_script("document.getElementById(arguments[0]).scrollIntoView()", panel)
    left, top, width, height = canvas_rect(driver, panel)
    pixels = driver.execute_script("return document.querySelector('#' + arguments[0] + ' canvas').width", panel)
    # Whole CSS pixels, which a touch point may be rounded to.
    y = round(top + height / 2)
    points = [round(left + (start + (end - start) * step / 10) * width) for step in range(11)]
    touch(driver, "touchStart", points[0], y)
    for x in points[1:]:
        touch(driver, "touchMove", x, y)
    touch(driver, "touchEnd", 0, 0)
    wait_idle(driver)
    column = int((points[-1] - left) * pixels / width)
    return driver.find_element(By.ID, panel + "-LabelWImgXY").text, column, pixels


def phone_padding(driver):
    """The phone layout's room around the plots: left and right, top and bottom."""
    return driver.execute_script(
        "const s = getComputedStyle(document.getElementById('Form1'));"
        "return [parseFloat(s.paddingLeft) + parseFloat(s.paddingRight), 2 * parseFloat(s.paddingTop)];")


def touch(driver, kind, x, y):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def canvas_rect(driver, panel):
    return driver.execute_script(
        "const r = document.querySelector('#' + arguments[0] + ' canvas').getBoundingClientRect();"
        "return [r.left, r.top, r.width, r.height];", panel)


def check_touch(driver, name, ratio):
    """A finger across the function plot, then one upwards over it."""
    driver.execute_script("document.getElementById('PanelFunc').scrollIntoView()")
    left, top, width, _ = canvas_rect(driver, "PanelFunc")
    y = top + 150.25
    touch(driver, "touchStart", left + 60.25, y)
    for column in range(70, 210, 10):
        touch(driver, "touchMove", left + column + 0.25, y)
    touch(driver, "touchEnd", 0, 0)
    wait_idle(driver)
    text = driver.find_element(By.ID, "PanelFunc-LabelWImgXY").text
    column = int((200 + 0.25) * ratio)
    expected = expected_readout("library", CASE, round(413 * ratio), column)
    check(text == expected, f"{name}: a finger reads {text!r}, the window {expected!r}")
    check(driver.execute_script("return window.scrollX") == 0, f"{name}: the finger moved the page sideways")
    check_heard(driver, expected, f"{name}: after the finger")

    # The plot was scrolled into view: a finger moving down over it brings
    # the page back up.
    before = driver.execute_script("return window.scrollY")
    x = left + 100.25
    touch(driver, "touchStart", x, y - 100)
    for step in range(1, 11):
        touch(driver, "touchMove", x, y - 100 + 20 * step)
    touch(driver, "touchEnd", 0, 0)
    deadline = time.time() + 5
    while driver.execute_script("return window.scrollY") == before and time.time() < deadline:
        time.sleep(0.05)
    after = driver.execute_script("return window.scrollY")
    check(before > 0 and after < before, f"{name}: a finger moving down scrolled the page from {before} to {after}")


def run_phones(address, cli, folder):
    print("--- the phone layouts", flush=True)
    driver = browser(COMMA, 1)
    try:
        for name, width, height, ratio in PHONES:
            emulate(driver, width, height, ratio)
            open_page(driver, address)
            execute_case(driver)
            draw_charts(driver)
            check_phone_layout(driver, name)
            if (width, height) == (390, 844):
                problems = axe.violations(driver)
                check(not problems, f"{name}: axe finds {problems}")

        # Sizes where a panel is shown at scale 1, so that its plot's ratio
        # is the device's: the function plot at 2, the error plot at 1.5.
        across, down = phone_padding(driver)
        for panel, ratio in (("PanelFunc", 2), ("PanelAE", 1.5)):
            name = f"{panel} at scale 1, ratio {ratio}"
            emulate(driver, PANELS[panel][0] + int(across), 900, ratio)
            open_page(driver, address)
            execute_case(driver)
            f, e = window_plots(cli, CASE, ratio, folder)
            expect_same_pixels(canvas_pixels(driver, panel), f if panel == "PanelFunc" else e, name)
            if panel == "PanelFunc":
                check_touch(driver, name, ratio)

        # A phone turned: both plots drawn again at the new ratio, here the
        # device's for both (the screen's height fits a panel at scale 1).
        emulate(driver, 385, 900, 2)
        open_page(driver, address)
        execute_case(driver)
        emulate(driver, 900, 361 + int(down), 2)
        f, e = window_plots(cli, CASE, 2, folder)
        for panel, window in (("PanelFunc", f), ("PanelAE", e)):
            wait_for_ratio(driver, panel, 2)
            expect_same_pixels(canvas_pixels(driver, panel), window, f"turned to landscape, {panel}")
    finally:
        driver.quit()


# --- the keyboard and the screen reader's view --------------------------------

def ax_nodes(driver):
    return driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]


def ax_value(node, key):
    return (node.get(key) or {}).get("value", "")


def live_region_text(driver):
    nodes = ax_nodes(driver)
    by_id = {n["nodeId"]: n for n in nodes}
    for node in nodes:
        if ax_value(node, "role") == "status":
            return "".join(ax_value(by_id[c], "name") for c in node.get("childIds", []) if c in by_id)
    return None


def wait_live_region(driver, text):
    deadline = time.time() + 5
    while live_region_text(driver) != text and time.time() < deadline:
        time.sleep(0.1)
    return live_region_text(driver)


def check_heard(driver, readout_text, when):
    """The live region holds the read-out (as the tree gives text: spaces run together)."""
    expected = " ".join(readout_text.split())
    heard = wait_live_region(driver, expected)
    check(heard == expected, f"{when}, the live region holds {heard!r}, not {expected!r}")


def check_keys(driver):
    """Tab into the function plot; its keys put the cursor on samples."""
    driver.find_element(By.ID, "CbBoxChainNum").click()
    driver.switch_to.active_element.send_keys(Keys.TAB)
    check(driver.execute_script("return document.activeElement.parentElement.id") == "PanelFunc",
          "Tab from the list of N goes to the function plot")
    plot = driver.switch_to.active_element
    # key, the sample it leaves the cursor on (257 samples, a tenth is 26)
    steps = [(Keys.HOME, 0), (Keys.ARROW_RIGHT, 1), (Keys.ARROW_RIGHT, 2), (Keys.ARROW_LEFT, 1),
             (Keys.END, 256), (Keys.PAGE_UP, 230), (Keys.PAGE_DOWN, 256), (Keys.PAGE_UP, 230), (Keys.HOME, 0),
             (Keys.PAGE_UP, 0), (Keys.ARROW_LEFT, 0), (Keys.PAGE_DOWN, 26)]
    for key, sample in steps:
        plot.send_keys(key)
        wait_idle(driver)
        text = driver.find_element(By.ID, "PanelFunc-LabelWImgXY").text
        expected = expected_readout("library", CASE, "-", f"sample:{sample}")
        check(text == expected, f"key {key!r}: the read-out is {text!r}, sample {sample}'s {expected!r}")
    check_heard(driver, expected, "after the keys")
    plot.send_keys(Keys.ESCAPE)
    wait_idle(driver)
    check(driver.find_element(By.ID, "PanelFunc-LabelWImgXY").text == "График Функции",
          "Escape hides the cursor and gives back the title")


def check_plot_names(driver):
    plots = {ax_value(n, "name"): ax_value(n, "description") for n in ax_nodes(driver)
             if ax_value(n, "role") == "application"}
    for name in ("График Функции", "График абсолютной ошибки"):
        described = plots.get(name, "")
        check("X от -0,40 до 1,00" in described and "N = 7" in described and "Escape" in described,
              f"the plot {name!r} is described as {described!r} (plots in the tree: {list(plots)})")


def check_alert(driver):
    """The library's failure: its box is an alert dialog named by its caption."""
    type_into(driver, "EdXb", "-1,5")
    driver.find_element(By.ID, "Button1").click()
    deadline = time.time() + 10
    while dialog_of(driver) is None and time.time() < deadline:
        time.sleep(0.02)
    dialogs = [(ax_value(n, "role"), ax_value(n, "name")) for n in ax_nodes(driver)
               if ax_value(n, "role") in ("dialog", "alertdialog")]
    check(dialogs == [("alertdialog", "Information")], f"the box in the tree: {dialogs}")
    driver.switch_to.active_element.send_keys(Keys.ENTER)
    wait_idle(driver)
    type_into(driver, "EdXb", "-0,4")


TONE = """
const done = arguments[arguments.length - 1];
const rate = 44100, segments = arguments[1];
const context = new OfflineAudioContext(1, Math.ceil(rate * 2.2), rate);
if (!window.lnchainPage.tone(arguments[0], context)) { done(null); return; }
context.startRendering().then((buffer) => {
  // The pitch of each stretch of the two seconds (from 0.05 s) by its zero crossings.
  const data = buffer.getChannelData(0), start = Math.round(0.05 * rate), length = 2 * rate / segments;
  const pitches = [];
  for (let s = 0; s < segments; ++s) {
    let crossings = 0;
    const from = start + Math.round(s * length), to = start + Math.round((s + 1) * length);
    for (let i = from + 1; i < to; ++i) if ((data[i - 1] < 0) !== (data[i] < 0)) ++crossings;
    pitches.push(crossings / 2 / (length / rate));
  }
  done(pitches);
});"""


def check_tone(driver):
    """Each plot's tone: its pitch rises and falls as the curve, worked out
    here from the series, does from one stretch of samples to the next."""
    segments = 16
    for panel, plot in (("PanelFunc", "library"), ("PanelAE", "error")):
        pitches = driver.execute_async_script(TONE, panel, segments)
        if not check(pitches is not None, f"{panel}: no tone"):
            continue
        y = [float(readout.sample(plot, CASE["links"], "-0,4", "1", i)[2]) for i in range(257)]
        means = [sum(y[round(s * 256 / segments):round((s + 1) * 256 / segments) + 1]) /
                 len(y[round(s * 256 / segments):round((s + 1) * 256 / segments) + 1]) for s in range(segments)]
        spread = max(y) - min(y)
        for s in range(1, segments):
            change = means[s] - means[s - 1]
            if abs(change) > 0.02 * spread:
                check((pitches[s] - pitches[s - 1]) * change > 0,
                      f"{panel}: from stretch {s - 1} to {s} the curve goes {'up' if change > 0 else 'down'}, "
                      f"the tone from {pitches[s - 1]:.0f} to {pitches[s]:.0f} Hz")
        check(pitches.index(max(pitches)) == means.index(max(means)),
              f"{panel}: the highest tone in stretch {pitches.index(max(pitches))}, the highest Y in "
              f"{means.index(max(means))}")


def run_keyboard_and_reader(address):
    print("--- the keyboard, the screen reader's view and the tone (window layout)", flush=True)
    driver = browser(COMMA, 1)
    try:
        open_page(driver, address)
        execute_case(driver)
        draw_charts(driver)
        problems = axe.violations(driver)
        check(not problems, f"the window layout: axe finds {problems}")
        check_plot_names(driver)
        check_keys(driver)
        check_tone(driver)
        check_alert(driver)
    finally:
        driver.quit()


def main():
    site, cli = sys.argv[1:3]
    server, address = serve(site)
    with tempfile.TemporaryDirectory() as folder:
        run_keyboard_and_reader(address)
        run_phones(address, cli, folder)
    server.shutdown()
    finish("the page on phones, by touch, by keys and for screen readers")


if __name__ == "__main__":
    main()
