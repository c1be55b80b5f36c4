// The part below the window, "Цифры и сходимость": the forms of the digits
// chart and of the convergence chart, the size and ratio each chart is drawn
// at, the messages beside bad inputs, the files the reader saves (the
// window's plots and their table too), and the part's setup in the address.
// Its program (lnchain-charts, web/DigitsAndConvergence.cpp and
// web/PlotFiles.cpp) is loaded when the part is first needed: when it comes
// near the screen, takes the focus or a finger, or the address asks for a
// chart. page.js starts the part once the window's program is ready.
"use strict";

const LnChainCharts = (() => {
  const $ = (id) => document.getElementById(id);
  let windowShown = null;  // page.js's: what the window's plots show
  let started = false;

  // --- what the program calls (part of Module.page) -----------------------
  const bridge = {
    showChart(id, rgba, width, height, name, description) {
      const canvas = $(id);
      if (canvas.width !== width) canvas.width = width;
      if (canvas.height !== height) canvas.height = height;
      canvas.getContext("2d").putImageData(new ImageData(rgba, width, height), 0, 0);
      if (canvas.getAttribute("aria-label") !== name) canvas.setAttribute("aria-label", name);
      $(id + "-Description").textContent = description;
      canvas.hidden = false;
      canvas.dataset.drawn = String(Number(canvas.dataset.drawn || 0) + 1);
      for (const button of document.querySelectorAll("[data-chart='" + id + "']")) button.disabled = false;
    },
    setFieldMessage(id, message) {
      const field = $(id);
      $(id + "-Message").textContent = message;
      if (message) field.setAttribute("aria-invalid", "true");
      else field.removeAttribute("aria-invalid");
    },
    saveFile(name, type, bytes) { save(name, new Blob([bytes], { type })); },
    reportFailure(text) { $("StudyStatus").textContent = text; },
    savePixels(name, rgba, width, height) {
      const canvas = document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
      canvas.getContext("2d").putImageData(new ImageData(rgba, width, height), 0, 0);
      canvas.toBlob((blob) => save(name, blob), "image/png");
    },
  };

  // --- the part's program -------------------------------------------------
  let loading = null;
  function load() {
    if (!loading) {
      loading = new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = "lnchain-charts.js";
        script.onload = () => {
          script.remove();  // done with: the program is in LnChainChartsModule
          resolve();
        };
        script.onerror = () => reject(new Error("lnchain-charts.js"));
        document.head.appendChild(script);
      }).then(() => LnChainChartsModule({ page: bridge })).then((instance) => {
        instance.ccall("lnchain_charts_set_separator", null, ["number"], [decimal.codePointAt(0)]);
        // Kept for offline use from now on (sw.js), even if this page was
        // not yet the worker's when it fetched the program.
        if ("serviceWorker" in navigator) navigator.serviceWorker.ready.then((r) => r.active.postMessage("store-later"));
        return instance;
      });
      loading.catch(() => {
        loading = null;  // tried again at the next need
        $("StudyStatus").textContent = "Программа графиков не загрузилась. Без сети она работает, " +
          "если эту часть один раз открыли при подключении; иначе обновите страницу, когда сеть появится.";
      });
    }
    return loading;
  }
  // A handler of the part's program: what it returned, or 0 when the
  // program could not be had.
  async function run(name, types, args) {
    let instance;
    try {
      instance = await load();
    } catch {
      return 0;
    }
    $("StudyStatus").textContent = "";
    return instance.ccall(name, "number", types, args);
  }

  // A file to the reader's downloads.
  function save(name, blob) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // --- the charts' size ---------------------------------------------------
  // As wide as the part (the window's width on a wide screen, the page's on
  // a phone), five to eight, and no taller than the screen; never below the
  // chart's smallest size (480 x 300), which a narrower page shows scaled
  // down as a whole, drawn at the device's ratio times that scale (1 to 4)
  // so that one pixel of the canvas is one of the screen.
  const smallest = { width: 480, height: 300 };
  function chartLayout(canvas) {
    const room = canvas.parentElement.clientWidth;
    const width = Math.max(smallest.width, Math.min(4000, Math.floor(room)));
    const tallest = Math.max(smallest.height, document.documentElement.clientHeight - 16);
    const height = Math.max(smallest.height, Math.min(tallest, Math.round(width * 5 / 8)));
    const scale = Math.min(1, room / width);
    const ratio = Math.min(4, Math.max(1, window.devicePixelRatio * scale));
    return { width, height, scale, ratio };
  }
  function placeChart(canvas, layout) {
    const set = (property, value) => {
      if (canvas.style[property] !== value) canvas.style[property] = value;
    };
    set("width", layout.width * layout.scale + "px");
    set("height", layout.height * layout.scale + "px");
  }

  const charts = [
    { which: 0, canvas: () => $("DigitsChart"), layout: null },
    { which: 1, canvas: () => $("ConvergeChart"), layout: null },
  ];
  const same = (a, b) => a && b && a.width === b.width && a.height === b.height && a.ratio === b.ratio;
  // After a resize, a turn, a zoom: each chart shown drawn again if its
  // size or ratio changed.
  function layOut() {
    if (!started) return;
    for (const chart of charts) {
      const canvas = chart.canvas();
      if (canvas.hidden) continue;
      const layout = chartLayout(canvas);
      placeChart(canvas, layout);
      if (same(layout, chart.layout)) continue;
      chart.layout = layout;
      run("lnchain_resize_chart", ["number", "number", "number", "number"],
          [chart.which, layout.width, layout.height, layout.ratio]);
    }
  }

  // --- the forms ----------------------------------------------------------
  const linkBoxes = () => Array.from(document.querySelectorAll("#DigitsLinks input"));
  // The first input a message stands beside takes the focus: a screen
  // reader then reads the message, its description.
  function focusFirstMessage(form) {
    const bad = form.querySelector("[aria-invalid='true']");
    if (bad) (bad.tagName === "FIELDSET" ? bad.querySelector("input") : bad).focus();
  }
  // A chart drawn from its form's inputs (the program reads and checks
  // them), at the size and ratio of the layout; the address then keeps them.
  // Inputs that came from an address and are refused get their messages,
  // but the focus stays where the reader has it.
  let following = false;
  async function draw(chart, form, name, types, inputs) {
    const canvas = chart.canvas();
    const layout = chartLayout(canvas);
    const drawn = await run(name, [...types, "number", "number", "number"],
                            [...inputs, layout.width, layout.height, layout.ratio]);
    if (!drawn) {
      if (!following) focusFirstMessage(form);
      return;
    }
    chart.layout = layout;
    placeChart(canvas, layout);
    writeAddress(chart.which);
  }
  function drawDigits() {
    const links = linkBoxes().reduce((bits, box) => bits | (box.checked ? 1 << Number(box.value) : 0), 0);
    return draw(charts[0], $("DigitsForm"), "lnchain_digits", ["string", "string", "number", "number", "number"],
                [$("DigitsFrom").value, $("DigitsTo").value, links, $("DigitsLibrary").checked ? 1 : 0,
                 $("DigitsTextbook").checked ? 1 : 0]);
  }
  function drawConvergence() {
    return draw(charts[1], $("ConvergeForm"), "lnchain_converge", ["string", "string"],
                [$("ConvergeAt").value, $("ConvergeMax").value]);
  }
  // A chart's PNG is its canvas's own pixels.
  function saveCanvas(id, name) {
    $(id).toBlob((blob) => save(name, blob), "image/png");
  }

  // --- the part's setup in the address (address.js) -----------------------
  // The digits chart: dxb, dxe, dn (its numbers of links), dlib, dtb; the
  // convergence: cx, cm. Numbers go into the fields with the reader's
  // separator. Which charts the address gave anything of.
  let decimal = ".";
  function applyAddress(setup) {
    const number = (text) => text.replace(".", decimal);
    const digits = ["dxb", "dxe", "dn", "dlib", "dtb"].some((key) => key in setup);
    const convergence = ["cx", "cm"].some((key) => key in setup);
    if (setup.dxb !== undefined) $("DigitsFrom").value = number(setup.dxb);
    if (setup.dxe !== undefined) $("DigitsTo").value = number(setup.dxe);
    if (setup.dn !== undefined) for (const box of linkBoxes()) box.checked = setup.dn.includes(Number(box.value));
    if (setup.dlib !== undefined) $("DigitsLibrary").checked = setup.dlib;
    if (setup.dtb !== undefined) $("DigitsTextbook").checked = setup.dtb;
    if (setup.cx !== undefined) $("ConvergeAt").value = number(setup.cx);
    if (setup.cm !== undefined) $("ConvergeMax").value = String(setup.cm);
    return { digits, convergence };
  }
  // The settings a chart was just drawn from (0 digits, 1 convergence),
  // beside the window's and the other chart's: a number only where its text
  // is one in the reader's syntax.
  function writeAddress(which) {
    const changes = {};
    const number = (id) => LnChainAddress.numberOf($(id).value, decimal) ?? undefined;
    if (which === 0) {
      changes.dxb = number("DigitsFrom");
      changes.dxe = number("DigitsTo");
      changes.dn = linkBoxes().filter((box) => box.checked).map((box) => Number(box.value));
      changes.dlib = $("DigitsLibrary").checked;
      changes.dtb = $("DigitsTextbook").checked;
    }
    if (which === 1) {
      changes.cx = number("ConvergeAt");
      const m = $("ConvergeMax").value.trim();
      changes.cm = /^\d{1,4}$/.test(m) ? Number(m) : undefined;  // drawn, so 2 to 1000
    }
    LnChainAddress.update(changes);
  }
  // Draws what the address gave settings for.
  async function followAddress(setup) {
    const given = applyAddress(setup);
    following = true;
    try {
      if (given.digits) await drawDigits();
      if (given.convergence) await drawConvergence();
    } finally {
      following = false;
    }
  }

  // Which of the window's files can be saved, after each of its Executes.
  function updatePlotFiles() {
    const drawn = windowShown ? windowShown().drawn : 0;
    for (const button of document.querySelectorAll("[data-plots]"))
      button.disabled = drawn < Number(button.dataset.plots);
  }
  // A file of the window's plots (1 the function's, 2 the error's; as SVG or
  // PNG at the plot's ratio) or its table, from the last Execute's inputs.
  function savePlot(panel, svg) {
    const shown = windowShown();
    if (shown.drawn < panel) return null;
    return run("lnchain_save_plot", ["number", "number", "string", "string", "number", "number", "number"],
               [panel, svg, shown.xb, shown.xe, shown.links, shown.library ? 1 : 0, shown.ratios[panel - 1]]);
  }
  function saveTable() {
    const shown = windowShown();
    if (shown.drawn < 1) return null;
    return run("lnchain_save_table", ["string", "string", "number"], [shown.xb, shown.xe, shown.links]);
  }

  // The window's program is ready: page.js hands over what its plots show
  // and the reader's separator; the controls come alive, and the part's
  // program is loaded once the part is near the screen or in use.
  function start(shown, separator) {
    windowShown = shown;
    started = true;
    decimal = separator;
    $("DigitsFrom").value = $("DigitsFrom").value.replace(".", decimal);
    $("DigitsForm").addEventListener("submit", (e) => { e.preventDefault(); drawDigits(); });
    $("ConvergeForm").addEventListener("submit", (e) => { e.preventDefault(); drawConvergence(); });
    const saves = {
      SaveFunctionPng: () => savePlot(1, 0),
      SaveFunctionSvg: () => savePlot(1, 1),
      SaveErrorPng: () => savePlot(2, 0),
      SaveErrorSvg: () => savePlot(2, 1),
      SaveTableCsv: () => saveTable(),
      SaveDigitsPng: () => saveCanvas("DigitsChart", "lnchain-digits.png"),
      SaveDigitsSvg: () => run("lnchain_save_chart", ["number"], [0]),
      SaveConvergePng: () => saveCanvas("ConvergeChart", "lnchain-converge.png"),
      SaveConvergeSvg: () => run("lnchain_save_chart", ["number"], [1]),
      SaveConvergeCsv: () => run("lnchain_save_chart", ["number"], [2]),
    };
    for (const [id, action] of Object.entries(saves)) $(id).addEventListener("click", action);
    for (const control of document.querySelectorAll("#Study [disabled]:not([data-plots]):not([data-chart])"))
      control.disabled = false;
    window.addEventListener("resize", () => requestAnimationFrame(layOut));
    new ResizeObserver(() => requestAnimationFrame(layOut)).observe($("Study"));
    const part = $("Study");
    const soon = () => load().catch(() => {});
    part.addEventListener("focusin", soon, { once: true });
    part.addEventListener("pointerdown", soon, { once: true });
    new IntersectionObserver((entries, observer) => {
      if (entries.some((entry) => entry.isIntersecting)) {
        observer.disconnect();
        soon();
      }
    }, { rootMargin: "200px" }).observe(part);
  }

  function setSeparator(separator) {
    decimal = separator;
    if (loading) loading.then((instance) => instance.ccall("lnchain_charts_set_separator", null, ["number"],
                                                           [decimal.codePointAt(0)]), () => {});
  }

  // For tests and benchmarks: the part's program, loaded.
  window.lnchainCharts = { ready: () => load() };

  return { start, followAddress, updatePlotFiles, setSeparator };
})();
