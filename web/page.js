// The page's side of the program (web/PageBridge.cpp calls Module.page):
// the HTML elements of the controls, the inputs' values, the dialogs, the
// layout and the ratio each plot is drawn at, the plots' keys, what screen
// readers hear of them and the tone of a curve, and the decimal separator of
// the browser's language.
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
      if (kind === 1) makePlotImage(element, elements[panel], elements.length);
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
    describePlot(handle, name, description, y) {
      // Written only when changed: an unchanged text costs the browser
      // nothing to keep, a rewritten one a new accessibility tree.
      const canvas = elements[handle];
      if (canvas.getAttribute("aria-label") !== name) canvas.setAttribute("aria-label", name);
      const text = $(canvas.parentElement.id + "-Description");
      if (text.textContent !== description) text.textContent = description;
      curves.set(canvas, y);
    },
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
  // modal dialog keeps other input away while one waits for its OK. The
  // promise gives what the handler returned (nothing while another runs).
  let lastRun = Promise.resolve();
  function run(name, types, args) {
    if (!module || busy) return lastRun.then(() => undefined);
    busy = true;
    document.body.dataset.busy = "true";
    lastRun = (async () => {
      try {
        const result = module.ccall(name, "number", types, args);
        await showQueuedDialogs();
        return result;
      } finally {
        busy = false;
        document.body.dataset.busy = "false";
        setTimeout(layOut);
      }
    })();
    return lastRun;
  }
  // For tests and benchmarks: a promise of the end of the event in hand,
  // and the tone of a plot scheduled into an audio context of their own.
  window.lnchainPage = {
    idle: () => lastRun,
    tone: (panelId, context) => scheduleTone(curves.get($(panelId).querySelector("canvas")), context),
  };

  function shiftOf(e) {
    return (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.ctrlKey ? 4 : 0) |
           (e.buttons & 1 ? 8 : 0) | (e.buttons & 2 ? 16 : 0) | (e.buttons & 4 ? 32 : 0);
  }
  const buttonOf = (e) => (e.button === 2 ? 1 : e.button === 1 ? 2 : 0);

  // A plot's image: the mouse, a finger or a pen drive its cursor; it takes
  // the focus for the keys; screen readers hear its name, its description
  // (PanelX-Description, written after each Execute) and its keys.
  function makePlotImage(canvas, panel, handle) {
    canvas.tabIndex = 0;
    canvas.setAttribute("role", "application");
    canvas.setAttribute("aria-roledescription", "график");
    canvas.setAttribute("aria-describedby", panel.id + "-Description PlotKeys");
    watchPointer(canvas, panel, handle);
    watchKeys(canvas, panel, handle);
  }

  // Positions in the canvas's own pixels, as the desktop's image control
  // gives them in device pixels: the canvas's pixels over its size on the
  // screen, which the phone layout scales. The canvas keeps the pointer
  // while a button (or a finger, or a pen) is down. A finger that moves up
  // or down scrolls the page instead (touch-action: pan-y): the browser
  // then cancels the pointer, and the plot hears a release where it was.
  function watchPointer(canvas, panel, handle) {
    let last = null;
    const send = (kind, e) => {
      const r = canvas.getBoundingClientRect();
      const x = Math.floor((e.clientX - r.left) * canvas.width / r.width);
      const y = Math.floor((e.clientY - r.top) * canvas.height / r.height);
      last = e;
      run("lnchain_mouse", ["number", "number", "number", "number", "number", "number"],
          [handle, kind, buttonOf(e), shiftOf(e), x, y]);
      announce(panel);
    };
    canvas.addEventListener("pointerdown", (e) => { canvas.setPointerCapture(e.pointerId); send(0, e); });
    canvas.addEventListener("pointermove", (e) => send(1, e));
    canvas.addEventListener("pointerup", (e) => send(2, e));
    canvas.addEventListener("pointercancel", () => { if (last) send(2, last); });
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  }

  // On a focused plot: the cursor to the previous or next sample, the first
  // or the last, a tenth of the samples back or on, or hidden (the
  // program's key codes 0 to 6); S plays the curve, whatever the keyboard's
  // language (the key's place, not its letter).
  const plotKeys = { ArrowLeft: 0, ArrowRight: 1, Home: 2, End: 3, PageUp: 4, PageDown: 5, Escape: 6 };
  function watchKeys(canvas, panel, handle) {
    canvas.addEventListener("keydown", (e) => {
      if (e.altKey || e.ctrlKey || e.metaKey) return;
      if (e.code === "KeyS") {
        playCurve(canvas);
      } else if (e.key in plotKeys) {
        if (e.key === "Escape") stopTone();
        run("lnchain_plot_key", ["number", "number"], [handle, plotKeys[e.key]]);
        announce(panel);
      } else {
        return;
      }
      e.preventDefault();
    });
  }

  // The read-out, written to the polite live region once it has rested a
  // moment: a drag or a held key would otherwise queue every sample passed.
  let announcing = null;
  function announce(panel) {
    clearTimeout(announcing);
    announcing = setTimeout(async () => {
      await lastRun;
      const label = $(panel.id + "-LabelWImgXY");
      if (label && $("Readout").textContent !== label.textContent) $("Readout").textContent = label.textContent;
    }, 300);
  }

  // --- a curve heard ------------------------------------------------------
  // Two seconds of a tone whose pitch follows the samples the cursor reads,
  // from left to right: the lowest Y at 220 Hz, the highest at 880 Hz, equal
  // steps of Y equal musical intervals. A sample that is not a number keeps
  // the pitch before it.
  const curves = new Map();  // canvas -> its samples' Y
  const toneSeconds = 2;
  function scheduleTone(y, context) {
    const finite = Array.from(y).filter(Number.isFinite);
    if (finite.length < 2) return null;
    const low = Math.min(...finite);
    const high = Math.max(...finite);
    let pitch = 440;
    const pitches = Float32Array.from(y, (v) => {
      if (Number.isFinite(v)) pitch = 220 * Math.pow(4, high > low ? (v - low) / (high - low) : 0.5);
      return pitch;
    });
    const start = context.currentTime + 0.05;
    const oscillator = new OscillatorNode(context, { frequency: pitches[0] });
    const gain = new GainNode(context, { gain: 0 });
    oscillator.frequency.setValueCurveAtTime(pitches, start, toneSeconds);
    gain.gain.setValueAtTime(0, start);
    gain.gain.linearRampToValueAtTime(0.25, start + 0.02);
    gain.gain.setValueAtTime(0.25, start + toneSeconds - 0.02);
    gain.gain.linearRampToValueAtTime(0, start + toneSeconds);
    oscillator.connect(gain).connect(context.destination);
    oscillator.start(start);
    oscillator.stop(start + toneSeconds);
    return oscillator;
  }
  let audio = null;
  let tone = null;
  function playCurve(canvas) {
    stopTone();
    const y = curves.get(canvas);
    if (!y || !window.AudioContext) return;
    audio = audio || new AudioContext();
    audio.resume();  // a context made before a gesture starts suspended
    tone = scheduleTone(y, audio);
  }
  function stopTone() {
    if (tone) tone.stop();
    tone = null;
  }

  // The decimal separator of the browser's language, as the window's comes
  // from the regional settings.
  // (Kept, and made again when the language changes: a number format costs
  // more to make than an Execute.)
  function separatorOfLanguage() {
    const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === "decimal");
    return (part ? part.value : ".").codePointAt(0);
  }
  let decimalSeparator = separatorOfLanguage();
  const separator = () => decimalSeparator;

  // --- the layouts and the plots' ratios --------------------------------
  // As wide as the window, the page is the window: the panels stand at its
  // places, unscaled. Narrower, each panel is scaled as a whole to the width
  // of the page and the height of the screen. Each plot is drawn at its own
  // ratio, the device pixel ratio times its panel's scale (1 to 4, the
  // ratios the labels' glyphs are made for): one pixel of its canvas to one
  // pixel of the screen, as the window draws for a screen of that density.
  const windowLayout = window.matchMedia(
    getComputedStyle(document.documentElement).getPropertyValue("--window-layout").trim().replace(/^"|"$/g, ""));
  const plots = [{ panel: $("PanelFunc"), handle: 1, ratio: 0 }, { panel: $("PanelAE"), handle: 2, ratio: 0 }];
  function placePlots() {
    // Styles are written only when they change: layOut runs after every
    // event, and a written style costs the next frame a layout.
    const set = (element, property, value) => {
      if (element.style[property] !== value) element.style[property] = value;
    };
    if (windowLayout.matches) {
      for (const plot of plots) {
        plot.scale = 1;
        set(plot.panel, "transform", "");
        set(plot.panel.parentElement, "width", "");
        set(plot.panel.parentElement, "height", "");
      }
      return;
    }
    const form = $("Form1");
    const style = getComputedStyle(form);
    const width = form.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const height = document.documentElement.clientHeight - 2 * parseFloat(style.paddingTop);
    for (const plot of plots) {
      const panel = plot.panel;
      plot.scale = Math.min(width / panel.offsetWidth, height / panel.offsetHeight);
      set(panel, "transform", "scale(" + plot.scale + ")");
      set(panel.parentElement, "width", panel.offsetWidth * plot.scale + "px");
      set(panel.parentElement, "height", panel.offsetHeight * plot.scale + "px");
    }
  }
  const ratioOf = (plot) => Math.min(4, Math.max(1, window.devicePixelRatio * plot.scale));
  // A ratio that changes while the program is busy is taken up when it is done.
  function layOut() {
    placePlots();
    if (!module || busy) return;
    for (const plot of plots) {
      const ratio = ratioOf(plot);
      if (ratio === plot.ratio) continue;
      plot.ratio = ratio;
      run("lnchain_set_ratio", ["number", "number"], [plot.handle, ratio]);
      return;  // the next, when this one is done
    }
  }
  // A zoom of the browser, a move to another screen, a turned phone or a
  // resized window: browsers tell of a new ratio by a change of the
  // resolution media query, or by a resize alone (as an emulated device
  // does). That resize may come a few milliseconds before the ratio
  // changes, with no event after, so the layout is looked at again for a
  // second after each resize.
  let looksLeft = null;
  function followResize() {
    layOut();
    clearInterval(looksLeft);
    let looks = 0;
    looksLeft = setInterval(() => {
      layOut();
      if (++looks === 20) clearInterval(looksLeft);
    }, 50);
  }
  function watchRatio() {
    const query = window.matchMedia("(resolution: " + window.devicePixelRatio + "dppx)");
    query.addEventListener("change", () => { followResize(); watchRatio(); }, { once: true });
  }
  window.addEventListener("resize", followResize);
  // (The next frame: a layout changed from the observer's own call would
  // be reported as a loop.)
  new ResizeObserver(() => requestAnimationFrame(layOut)).observe($("Form1"));
  placePlots();

  // What the window's plots show, for the files of the part below: the
  // inputs of the last Execute as it read them, and each plot's ratio.
  let executed = null;
  // The window's rule: the list's items give 2 to 7 links, no item 8.
  const linksChosen = () => (combo.itemIndex() < 0 ? 8 : combo.itemIndex() + 2);
  function windowShown() {
    const drawn = module ? module.ccall("lnchain_plots_shown", "number", [], []) : 0;
    return { drawn, ...executed, ratios: [plots[0].ratio, plots[1].ratio] };
  }
  // Execute, as the button runs it: the inputs in force go into the
  // address first.
  function execute() {
    if (!module || busy) return lastRun;
    writeAddress();
    executed = { xb: $("EdXb").value, xe: $("EdXe").value, links: linksChosen(), library: $("ChkBoxMath").checked };
    return run("lnchain_execute", [], []).then(() => LnChainCharts.updatePlotFiles());
  }
  $("Button1").addEventListener("click", execute);

  // --- a link for every setup (address.js) ------------------------------
  // The address's setup put into the window's controls, as text: numbers
  // with the reader's separator, 2 to 7 links as that item of the list, 8 as
  // typed (no item selected). Whether it gave anything of the window's.
  function applyAddress(setup) {
    const decimal = String.fromCodePoint(separator());
    if (setup.xb !== undefined) $("EdXb").value = setup.xb.replace(".", decimal);
    if (setup.xe !== undefined) $("EdXe").value = setup.xe.replace(".", decimal);
    if (setup.n !== undefined && setup.n <= 7) combo.select(setup.n - 2);
    if (setup.n === 8) {
      combo.input.value = "8";
      combo.edited = true;
    }
    if (setup.lib !== undefined) $("ChkBoxMath").checked = setup.lib;
    return ["xb", "xe", "n", "lib"].some((key) => key in setup);
  }
  // The window's Execute, then the charts below it, as the address asks.
  async function followAddress() {
    const setup = LnChainAddress.read(location.hash);
    if (applyAddress(setup)) await execute();
    await LnChainCharts.followAddress(setup);
  }
  // The inputs in force into the address, without a new entry in the
  // history: a number only where its text is one in the reader's syntax.
  function writeAddress() {
    const decimal = String.fromCodePoint(separator());
    const number = (id) => LnChainAddress.numberOf($(id).value, decimal) ?? undefined;
    LnChainAddress.update({
      xb: number("EdXb"),
      xe: number("EdXe"),
      n: linksChosen(),
      lib: $("ChkBoxMath").checked,
    });
  }
  // An address edited by hand while the page is open.
  window.addEventListener("hashchange", () => {
    if (module && !busy) followAddress();
  });

  // Sharing the link (the phone layout's button): the system's share sheet
  // where the browser has one, else the clipboard, with a word that it did.
  $("Share").addEventListener("click", async () => {
    const note = $("ShareNote");
    note.textContent = "";
    const link = { title: document.title.trim(), url: location.href };
    if (navigator.share) {
      try {
        await navigator.share(link);
      } catch (error) {
        if (error.name !== "AbortError") note.textContent = "Не удалось поделиться ссылкой";
      }
      return;
    }
    try {
      await navigator.clipboard.writeText(link.url);
      note.textContent = "Ссылка скопирована";
    } catch {
      note.textContent = "Скопируйте ссылку из адресной строки";
    }
  });

  window.addEventListener("languagechange", () => {
    decimalSeparator = separatorOfLanguage();
    LnChainCharts.setSeparator(String.fromCodePoint(decimalSeparator));
    if (module) module.ccall("lnchain_set_separator", null, ["number"], [separator()]);
  });

  // Offline and installable: the service worker stores the page's files.
  // When a new build's worker takes over a page that an older one served,
  // the page loads itself again, all of it from the new build (the address
  // keeps the setup of the last Execute).
  if ("serviceWorker" in navigator) {
    const servedBefore = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener("controllerchange", () => { if (servedBefore) location.reload(); });
    navigator.serviceWorker.register("sw.js").catch(() => {});  // a page opened from a file has none
  }

  LnChainModule({ page }).then((instance) => {
    module = instance;
    placePlots();
    for (const plot of plots) plot.ratio = ratioOf(plot);
    module.ccall("lnchain_start", null, ["number", "number", "number"], [plots[0].ratio, plots[1].ratio, separator()]);
    watchRatio();
    for (const control of document.querySelectorAll("#Form1 [disabled]")) control.disabled = false;
    LnChainCharts.start(windowShown, String.fromCodePoint(separator()));
    $("EdXe").focus();
    followAddress().then(() => { document.body.dataset.followed = "true"; });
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
