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
      canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    },
    inputText(id) { return $(id).value; },
    inputChecked(id) { return $(id).checked; },
    comboItemIndex(id) { return combo.itemIndex(); },
    showDialog,
  };

  // --- events into the program --------------------------------------------
  // One handler at a time, as the desktop's message loop runs them; the
  // modal dialog keeps other input away while one waits for its OK.
  async function run(name, types, args) {
    if (!module || busy) return;
    busy = true;
    try {
      await module.ccall(name, null, types, args, { async: true });
    } finally {
      busy = false;
    }
  }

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
  // the plots are drawn again at the new one.
  function watchRatio() {
    const query = window.matchMedia("(resolution: " + window.devicePixelRatio + "dppx)");
    query.addEventListener("change", () => {
      run("lnchain_set_ratio", ["number"], [window.devicePixelRatio]);
      watchRatio();
    }, { once: true });
  }

  $("Button1").addEventListener("click", () => run("lnchain_execute", [], []));
  window.addEventListener("languagechange", () => {
    if (module) module.ccall("lnchain_set_separator", null, ["number"], [separator()]);
  });

  LnChainModule({ page }).then((instance) => {
    module = instance;
    module.ccall("lnchain_start", null, ["number", "number"], [window.devicePixelRatio, separator()]);
    watchRatio();
    for (const control of document.querySelectorAll("#Form1 [disabled]")) control.disabled = false;
    $("EdXe").focus();
    document.body.dataset.ready = "true";
  });
})();
