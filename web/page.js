// The page's side of the program (web/PageBridge.cpp calls Module.page):
// the HTML elements of the controls, the inputs' values, the dialogs, the
// device pixel ratio and the decimal separator of the browser's language.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);

  // Every element the program made or names, by handle: 1 and 2 are the
  // host panels of the two plots.
  const elements = [null, $("PanelFunc"), $("PanelAE")];
  let module = null;
  let busy = false;  // the program is in a handler (a dialog may be open)

  // --- the combo box: the window's rule for its index -----------------------
  // Typing leaves no item selected (-1); choosing an item from the list, or
  // stepping to one with the arrow keys, selects it and shows its text.
  const combo = {
    input: $("CbBoxChainNum"),
    list: $("CbBoxChainNumList"),
    drop: $("CbBoxChainNumDrop"),
    index: 0,
    edited: false,
    items() { return Array.from(this.list.children); },
    select(i) {
      const items = this.items();
      this.index = Math.max(0, Math.min(items.length - 1, i));
      this.edited = false;
      this.input.value = items[this.index].textContent;
      items.forEach((li, k) => li.classList.toggle("current", k === this.index));
    },
    open(show) {
      this.list.hidden = !show;
      this.input.setAttribute("aria-expanded", String(show));
    },
    itemIndex() { return this.edited ? -1 : this.index; },
  };
  combo.input.addEventListener("input", () => { combo.edited = true; });
  combo.input.addEventListener("keydown", (e) => {
    if (e.altKey && (e.key === "ArrowDown" || e.key === "ArrowUp")) {
      combo.open(combo.list.hidden);
      e.preventDefault();
    } else if (e.key === "ArrowDown" || e.key === "ArrowUp") {
      combo.select(combo.index + (e.key === "ArrowDown" ? 1 : -1));
      e.preventDefault();
    } else if (e.key === "Escape" || (e.key === "Enter" && !combo.list.hidden)) {
      combo.open(false);
    }
  });
  combo.input.addEventListener("blur", () => combo.open(false));
  combo.drop.addEventListener("mousedown", (e) => {
    e.preventDefault();  // the text field keeps the focus
    combo.input.focus();
    combo.open(combo.list.hidden);
  });
  combo.list.addEventListener("mousedown", (e) => {
    e.preventDefault();
    const i = combo.items().indexOf(e.target);
    if (i >= 0) combo.select(i);
    combo.open(false);
  });

  // --- the dialogs --------------------------------------------------------
  const kinds = ["plain", "error", "information", "stop"];
  const icons = { error: "✕", information: "i", stop: "✕" };
  function showDialog(kind, caption, text) {
    const dialog = $("MessageBox");
    const name = kinds[kind] || "plain";
    dialog.querySelector(".caption").textContent = caption;
    const icon = dialog.querySelector(".icon");
    icon.className = "icon " + name;
    icon.textContent = icons[name] || "";
    dialog.querySelector(".text").textContent = text.split("\r\n").join("\n");
    dialog.dataset.kind = name;
    // The focus goes back where it was when the box opened, as on the desktop.
    const focused = document.activeElement;
    return new Promise((resolve) => {
      dialog.addEventListener("close", () => {
        if (focused && focused !== document.body) focused.focus();
        resolve();
      }, { once: true });
      dialog.showModal();
      dialog.querySelector("button").focus();
    });
  }

  // --- the elements the program makes -------------------------------------
  // A plot's canvas only ever receives whole bitmaps: kept in memory, not on
  // the graphics processor, putting one is a copy (on the processor it cost
  // ten times an Execute).
  const context2d = (canvas) => canvas.getContext("2d", { willReadFrequently: true });
  const kindClasses = ["bevel", "image", "swatch", "label"];
  const page = {
    addChild(panel, kind, name, left, top, width, height, caption) {
      const element = document.createElement(kind === 1 ? "canvas" : "div");
      element.className = kindClasses[kind];
      element.id = elements[panel].id + "-" + name;
      element.style.left = left + "px";
      element.style.top = top + "px";
      if (kind === 3) {
        element.textContent = caption;
      } else {
        element.style.width = width + "px";
        element.style.height = height + "px";
      }
      if (kind === 1) watchMouse(element, elements.length);
      elements[panel].appendChild(element);
      elements.push(element);
      return elements.length - 1;
    },
    removeChild(handle) {
      const element = elements[handle];
      if (element) element.remove();
      elements[handle] = null;
    },
    setCaption(handle, caption) { elements[handle].textContent = caption; },
    setFont(handle, name, points) {
      // Points at 96 pixels per inch, rounded as the program's canvas does.
      elements[handle].style.font = Math.round(points * 96 / 72) + "px \"" + name + "\"";
    },
    setColor(handle, rgb) {
      elements[handle].style.backgroundColor = "#" + rgb.toString(16).padStart(6, "0");
    },
    showPixels(handle, rgba, width, height) {
      const canvas = elements[handle];
      if (canvas.width !== width) canvas.width = width;
      if (canvas.height !== height) canvas.height = height;
      context2d(canvas).putImageData(new ImageData(rgba, width, height), 0, 0);
    },
    inputText(id) { return $(id).value; },
    inputChecked(id) { return $(id).checked; },
    comboItemIndex(id) { return combo.itemIndex(); },
    queueDialog(kind, caption, text) { dialogs.push({ kind, caption, text, shown: snapshot() }); },
  };

  // --- what the plots show when a box comes -------------------------------
  // The program hands its boxes over as they come, with the plots as they
  // are then; once it has returned, each box is shown over those, and at
  // the end the plots as the handler left them.
  const dialogs = [];
  function snapshot() {
    return elements.filter((e) => e && e.parentElement && e.parentElement.classList.contains("panel")).map((e) =>
      e.tagName === "CANVAS"
        ? { e, pixels: e.width && e.height ? context2d(e).getImageData(0, 0, e.width, e.height) : null }
        : { e, text: e.textContent, style: e.style.cssText });
  }
  function restore(shown) {
    for (const item of shown) {
      if (item.pixels) {
        item.e.width = item.pixels.width;
        item.e.height = item.pixels.height;
        context2d(item.e).putImageData(item.pixels, 0, 0);
      } else if (item.e.tagName !== "CANVAS") {
        item.e.textContent = item.text;
        item.e.style.cssText = item.style;
      }
    }
  }
  async function showQueuedDialogs() {
    if (!dialogs.length) return;
    const final = snapshot();
    while (dialogs.length) {
      const box = dialogs.shift();
      restore(box.shown);
      await showDialog(box.kind, box.caption, box.text);
    }
    restore(final);
  }

  // --- events into the program --------------------------------------------
  // One handler at a time, as the desktop's message loop runs them; the
  // modal dialog keeps other input away while one waits for its OK.
  let lastRun = Promise.resolve();
  function run(name, types, args) {
    if (!module || busy) return lastRun;
    busy = true;
    document.body.dataset.busy = "true";
    lastRun = (async () => {
      try {
        module.ccall(name, null, types, args);
        await showQueuedDialogs();
      } finally {
        busy = false;
        document.body.dataset.busy = "false";
        setTimeout(checkRatio);
      }
    })();
    return lastRun;
  }
  // For tests and benchmarks: a promise of the end of the event in hand.
  window.lnchainPage = { idle: () => lastRun };

  function shiftOf(e) {
    return (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.ctrlKey ? 4 : 0) |
           (e.buttons & 1 ? 8 : 0) | (e.buttons & 2 ? 16 : 0) | (e.buttons & 4 ? 32 : 0);
  }
  const buttonOf = (e) => (e.button === 2 ? 1 : e.button === 1 ? 2 : 0);

  // Positions in the canvas's device pixels, as the desktop's image control
  // gives them; the canvas keeps the mouse while a button is held.
  function watchMouse(canvas, handle) {
    const send = (kind, e) => {
      const r = canvas.getBoundingClientRect();
      const ratio = window.devicePixelRatio;
      const x = Math.floor((e.clientX - r.left) * ratio);
      const y = Math.floor((e.clientY - r.top) * ratio);
      run("lnchain_mouse", ["number", "number", "number", "number", "number", "number"],
          [handle, kind, buttonOf(e), shiftOf(e), x, y]);
    };
    canvas.addEventListener("pointerdown", (e) => { canvas.setPointerCapture(e.pointerId); send(0, e); });
    canvas.addEventListener("pointermove", (e) => send(1, e));
    canvas.addEventListener("pointerup", (e) => send(2, e));
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  }

  // The decimal separator of the browser's language, as the window's comes
  // from the regional settings.
  function separator() {
    const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === "decimal");
    return (part ? part.value : ".").codePointAt(0);
  }

  // A zoom of the browser, or a move to another screen, changes the ratio:
  // the plots are drawn again at the new one. Browsers tell of it by a
  // change of the resolution media query, or by a resize alone (as an
  // emulated device does). That resize may come a few milliseconds before
  // the ratio changes, with no event after, so the ratio is looked at again
  // for a second after each resize. A change while the program is busy is
  // taken up when it is done.
  let ratioShown = 0;
  let ratioLooks = null;
  function followResize() {
    checkRatio();
    clearInterval(ratioLooks);
    let looks = 0;
    ratioLooks = setInterval(() => {
      checkRatio();
      if (++looks === 20) clearInterval(ratioLooks);
    }, 50);
  }
  function checkRatio() {
    const ratio = window.devicePixelRatio;
    if (!module || busy || ratio === ratioShown) return;
    ratioShown = ratio;
    run("lnchain_set_ratio", ["number"], [ratio]);
  }
  function watchRatio() {
    const query = window.matchMedia("(resolution: " + window.devicePixelRatio + "dppx)");
    query.addEventListener("change", () => { checkRatio(); watchRatio(); }, { once: true });
  }
  window.addEventListener("resize", followResize);

  $("Button1").addEventListener("click", () => run("lnchain_execute", [], []));

  // Tab goes round the window's controls, as in the window, never out of it.
  const tabOrder = ["EdXe", "Button1", "EdXb", "ChkBoxMath", "CbBoxChainNum"].map($);
  document.addEventListener("keydown", (e) => {
    if (e.key !== "Tab" || e.altKey || e.ctrlKey || $("MessageBox").open) return;
    const at = tabOrder.indexOf(document.activeElement);
    const next = (at < 0 ? 0 : at + (e.shiftKey ? tabOrder.length - 1 : 1)) % tabOrder.length;
    tabOrder[next].focus();
    e.preventDefault();
  });
  window.addEventListener("languagechange", () => {
    if (module) module.ccall("lnchain_set_separator", null, ["number"], [separator()]);
  });

  LnChainModule({ page }).then((instance) => {
    module = instance;
    ratioShown = window.devicePixelRatio;
    module.ccall("lnchain_start", null, ["number", "number"], [ratioShown, separator()]);
    watchRatio();
    for (const control of document.querySelectorAll("#Form1 [disabled]")) control.disabled = false;
    $("EdXe").focus();
    document.body.dataset.ready = "true";
    document.body.dataset.readyAt = String(performance.now());
  }).catch((error) => {
    // Opened from a file, or a browser without WebAssembly: say so, rather
    // than leave the controls greyed with no word.
    showDialog(3, document.title.trim(),
               "Программа страницы не загрузилась: " + error + "\n" +
               "Откройте страницу с веб-сервера (scripts/web.sh) в браузере с WebAssembly.");
  });
})();
