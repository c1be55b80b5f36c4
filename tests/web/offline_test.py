#!/usr/bin/env python3
"""The page installed, offline, rebuilt, and opened from links, in headless
Chromium against a copy of the built site served as scripts/web.sh serves it:

- Chromium finds nothing that keeps the page from being installed
  (Page.getInstallabilityErrors) and its manifest parses;
- after one visit, with the page's server stopped, the page opens, opens a
  link's address and computes (its plots those of lnchain-cli render);
- after a rebuild with a changed file, the page serves every file of the new
  build, and only the new build's store is left;
- a link's setup goes into the controls and is computed; an Execute writes
  the inputs in force into the address; the phone layout's button copies it;
- hostile and malformed addresses open the defaults: no dialog, no console
  error, no element made from the address, nothing computed;
- the wide page with the font cut down (WOFF2) is, pixel for pixel, the page
  with the whole font;
- the console shows no report of the Content Security Policy.

usage: offline_test.py SITE_DIR LNCHAIN_CLI
"""
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.by import By

from page_test import (COMMA, browser, canvas_pixels, check, dialog_of, expect_same_pixels, finish, open_page,
                       serve, type_into, wait_idle, window_plots)

HERE = os.path.dirname(os.path.abspath(__file__))
WEB = os.path.join(HERE, "..", "..", "web")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"

DEFAULTS = {"EdXb": "-0,4", "EdXe": "1", "CbBoxChainNum": "2", "ChkBoxMath": False}

# Addresses a page must shrug off: each opens the defaults and computes nothing.
HOSTILE = [
    ("markup", "#xb=<img src=x onerror=document.title=1>&xe=%3Csvg%20onload%3Dalert(1)%3E"),
    ("script", "#xb=javascript:alert(1)&n=<script>alert(1)</script>"),
    ("100 kB of digits", "#xb=" + "9" * 100_000 + "&xe=0." + "1" * 100_000),
    ("unknown keys", "#foo=1&__proto__=2&constructor=3&toString=4"),
    ("numbers with a comma", "#xb=-0,9&xe=3,5"),
    ("N and lib out of range", "#n=9&lib=2"),
    ("N not a whole number", "#n=2.0&lib=yes"),
    ("broken escapes", "#xb=%E0%A4%A&xe=%&n=%3"),
    ("quotes and markup", "#xe=1%22'%3E%3Cb%3Ex%3C/b%3E"),
    ("the charts' keys out of their rules",
     "#dn=2,2&dxb=1,5&dxe=<b>&dlib=2&dtb=yes&cx=-0,5&cm=1001"),
    ("the charts' N out of range or twice", "#dn=1,9&dn=2,3,2&cm=0&cm=01"),
]


def controls(driver):
    return driver.execute_script(
        "return {EdXb: EdXb.value, EdXe: EdXe.value, CbBoxChainNum: CbBoxChainNum.value, ChkBoxMath: ChkBoxMath.checked}")


def description(driver, panel):
    return driver.execute_script("return document.getElementById(arguments[0] + '-Description').textContent", panel)


def console(driver):
    """The console's messages since the last call."""
    return [entry for entry in driver.get_log("browser")]


def check_policy(driver, when):
    reports = [e["message"] for e in console(driver) if "Content Security Policy" in e["message"]]
    check(not reports, f"{when}: the policy reports {reports}")


def open_address(driver, address):
    driver.get("about:blank")  # a new fragment alone would not load the page again
    open_page(driver, address)
    wait_idle(driver)


def wait_for(driver, script, what, seconds=20):
    deadline = time.time() + seconds
    while not driver.execute_script(script):
        if time.time() > deadline:
            raise RuntimeError("waited in vain for " + what)
        time.sleep(0.1)


def wait_for_store(driver, name, seconds=30):
    """Until the service worker's store of that name is the only one."""
    deadline = time.time() + seconds
    while driver.execute_async_script("caches.keys().then((k) => arguments[0](k))") != [name]:
        if time.time() > deadline:
            raise RuntimeError("waited in vain for the store " + name)
        time.sleep(0.2)


def expect_plots(driver, cli, case, folder, what):
    f, e = window_plots(cli, case, 1, folder)
    expect_same_pixels(canvas_pixels(driver, "PanelFunc"), f, what + ", the fraction's plot")
    expect_same_pixels(canvas_pixels(driver, "PanelAE"), e, what + ", the error plot")


LINK = "#xb=-0.9&xe=3&n=7&lib=1"
LINK_CASE = {"links": 7, "library": True, "language": COMMA, "xb": "-0,9", "xe": "3"}


def check_install(driver):
    errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
    check(errors == [], f"installability errors: {errors}")
    manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
    check(not manifest["errors"], f"the manifest's errors: {manifest['errors']}")
    data = json.loads(manifest["data"])
    check(data["lang"] == "ru" and data["display"] == "standalone" and data["short_name"],
          f"the manifest says {data}")


def check_links(driver, address, cli, folder):
    """A link's setup into the controls and computed; an Execute into the address."""
    open_address(driver, address + LINK)
    check(controls(driver) == {"EdXb": "-0,9", "EdXe": "3", "CbBoxChainNum": "7", "ChkBoxMath": True},
          f"a link's setup in the controls: {controls(driver)}")
    expect_plots(driver, cli, LINK_CASE, folder, "a link's setup")
    check(driver.execute_script("return location.hash") == LINK, "the link's address is kept")

    entries = driver.execute_script("return history.length")
    driver.find_element(By.ID, "CbBoxChainNumDrop").click()
    driver.find_element(By.XPATH, "//ul[@id='CbBoxChainNumList']/li[text()='3']").click()
    driver.find_element(By.ID, "ChkBoxMath").click()
    type_into(driver, "EdXe", "2,5")
    driver.find_element(By.ID, "Button1").click()
    wait_idle(driver)
    check(driver.execute_script("return location.hash") == "#xb=-0.9&xe=2.5&n=3&lib=0",
          f"after an Execute the address is {driver.execute_script('return location.hash')}")
    check(driver.execute_script("return history.length") == entries, "an Execute adds no entry to the history")

    # 8: N typed, no item of the list selected.
    open_address(driver, address + "#n=8")
    check(controls(driver)["CbBoxChainNum"] == "8", f"n=8 shows {controls(driver)['CbBoxChainNum']}")
    expect_plots(driver, cli, {"links": 8, "library": False, "language": COMMA, "xb": None}, folder, "n=8")
    check([e["message"] for e in console(driver) if e["level"] == "SEVERE"] == [], "console errors with links")


def check_hostile(driver, address):
    open_address(driver, address)
    console(driver)
    clean = driver.execute_script("return document.getElementsByTagName('*').length")
    for name, fragment in HOSTILE:
        open_address(driver, address + fragment)
        check(controls(driver) == DEFAULTS, f"{name}: the controls show {controls(driver)}")
        check(dialog_of(driver) is None, f"{name}: a box opened")
        check(description(driver, "PanelFunc") == "Пусто", f"{name}: something was computed")
        check(driver.execute_script("return DigitsChart.hidden && ConvergeChart.hidden"), f"{name}: a chart was drawn")
        check(driver.execute_script("return document.getElementsByTagName('*').length") == clean,
              f"{name}: elements were made")
        check(driver.title.strip() == "Вычисление Ln(1+X) цепной дробью", f"{name}: the title is {driver.title!r}")
        errors = [e["message"] for e in console(driver) if e["level"] == "SEVERE"]
        check(not errors, f"{name}: console errors {errors}")


def check_share(driver, address):
    """The phone layout's button copies the link (this Chromium has no share sheet)."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
    driver.execute_cdp_cmd("Browser.grantPermissions", {"origin": address.rstrip("/"),
                                                        "permissions": ["clipboardReadWrite",
                                                                        "clipboardSanitizedWrite"]})
    open_address(driver, address + LINK)
    has_share = driver.execute_script("return 'share' in navigator")
    share = driver.find_element(By.ID, "Share")
    driver.execute_script("arguments[0].scrollIntoView()", share)
    share.click()
    wait_for(driver, "return document.getElementById('ShareNote').textContent !== ''", "the share's note", 5)
    if not has_share:
        check(driver.find_element(By.ID, "ShareNote").text == "Ссылка скопирована",
              f"the share's note: {driver.find_element(By.ID, 'ShareNote').text!r}")
        copied = driver.execute_async_script("navigator.clipboard.readText().then(arguments[0])")
        check(copied == address + LINK, f"copied {copied!r}")
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def fetched(driver, file):
    """A file as the page fetches it (through its service worker)."""
    data = driver.execute_async_script("""
        fetch(arguments[0]).then((r) => r.arrayBuffer()).then((b) => {
          const bytes = new Uint8Array(b);
          let s = '';
          for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
          arguments[1](btoa(s));
        });""", file)
    return base64.b64decode(data)


def worker_files(site):
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
        text = f.read()
    version = re.search(r'"lnchain-([0-9a-f]+)"', text).group(1)
    files = json.loads("[" + re.search(r"const files = \[(.*)\];", text).group(1) + "]")
    return version, [f for f in files if f != "./"]


def rebuild(site, change):
    """A build with one file changed: the worker and the precompressed files made again."""
    with open(os.path.join(site, change), "a", encoding="utf-8") as f:
        f.write("/* built again */\n")
    subprocess.run(["cmake", f"-DSITE={site}", f"-DTEMPLATE={os.path.join(WEB, 'sw.js.in')}", "-P",
                    os.path.join(WEB, "make_worker.cmake")], check=True)
    subprocess.run(["/usr/bin/python3", os.path.join(WEB, "precompress.py"), site], check=True)


def run_offline(site, cli, folder):
    print("--- installed, offline, rebuilt", flush=True)
    server, address = serve(site)
    port = server.server_address[1]
    driver = browser(COMMA, 1)
    try:
        open_page(driver, address)
        check_install(driver)
        wait_for(driver, "return navigator.serviceWorker.controller !== null", "the service worker")

        server.shutdown()
        server.server_close()
        driver.refresh()
        open_page(driver, address)
        open_address(driver, address + LINK)
        check(controls(driver)["EdXb"] == "-0,9", "offline, a link's setup in the controls")
        expect_plots(driver, cli, LINK_CASE, folder, "offline")
        # The charts' program, loaded at the first visit (the part was near
        # the screen), was kept: a link to a chart draws it offline.
        open_address(driver, address + "#dxb=-0.9&dxe=3&dn=2,4&cx=1&cm=12")
        wait_for(driver, "return document.body.dataset.followed === 'true'", "the link's charts")
        check(driver.execute_script("return DigitsChart.dataset.drawn === '1' && ConvergeChart.dataset.drawn === '1'"),
              "offline, a link's charts were not drawn: " + driver.find_element(By.ID, "StudyStatus").text)
        check_policy(driver, "offline")

        old, _ = worker_files(site)
        rebuild(site, "page.css")
        new, files = worker_files(site)
        check(new != old, "a changed file makes a new version")
        server, address = serve(site, port)
        driver.refresh()
        wait_for_store(driver, f"lnchain-{new}")
        open_page(driver, address)
        for file in files:
            with open(os.path.join(site, file), "rb") as f:
                check(fetched(driver, file) == f.read(), f"after the rebuild, {file} is not the new build's")
        check_policy(driver, "after the rebuild")
    finally:
        driver.quit()
        server.shutdown()


def screenshot_pixels(driver):
    png = driver.get_screenshot_as_png()
    return subprocess.run(["convert", "png:-", "-depth", "8", "rgba:-"], input=png, check=True,
                          capture_output=True).stdout


def wide_screenshots(site, ratio):
    """The whole viewport after an Execute with the library curve."""
    server, address = serve(site)
    driver = browser(COMMA, ratio)
    try:
        open_page(driver, address)
        driver.find_element(By.ID, "ChkBoxMath").click()
        driver.find_element(By.ID, "Button1").click()
        wait_idle(driver)
        driver.execute_script("document.activeElement.blur()")
        time.sleep(0.2)
        return screenshot_pixels(driver)
    finally:
        driver.quit()
        server.shutdown()


def run_font(site, folder):
    print("--- the font cut down", flush=True)
    whole = os.path.join(folder, "whole-font")
    shutil.copytree(site, whole)
    shutil.copy(FONT, whole)
    with open(os.path.join(whole, "page.css"), encoding="utf-8") as f:
        css = f.read().replace('url("DejaVuSansCondensed.woff2") format("woff2")',
                               'url("DejaVuSansCondensed.ttf") format("truetype")')
    with open(os.path.join(whole, "page.css"), "w", encoding="utf-8") as f:
        f.write(css)
    for suffix in (".gz", ".br"):
        if os.path.exists(os.path.join(whole, "page.css" + suffix)):
            os.remove(os.path.join(whole, "page.css" + suffix))
    for ratio in (1, 2):
        check(wide_screenshots(site, ratio) == wide_screenshots(whole, ratio),
              f"at ratio {ratio} the wide page with the cut font differs from the whole font's")


def run_links(site, cli, folder):
    print("--- links, hostile addresses, sharing", flush=True)
    server, address = serve(site)
    driver = browser(COMMA, 1)
    try:
        check_links(driver, address, cli, folder)
        check_hostile(driver, address)
        check_share(driver, address)
        check_policy(driver, "links")
    finally:
        driver.quit()
        server.shutdown()


def main():
    site, cli = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "site")
        shutil.copytree(site, copy)
        run_links(copy, cli, folder)
        run_font(copy, folder)
        run_offline(copy, cli, folder)
    finish("the page installs, works offline, follows a new build and its links, and keeps its policy")


if __name__ == "__main__":
    main()
