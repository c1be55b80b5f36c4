// A setup in the page's address, so that a link opens the page with it:
// the fragment #xb=-0.9&xe=3&n=7&lib=1 (numbers with a full stop, n the
// number of links from 2 to 8, lib the library curve), and the charts below
// the window: &dxb=-0.9&dxe=3&dn=2,4,8&dlib=0&dtb=1 (the digits chart's
// interval, numbers of links, library and classical curves) and
// &cx=1&cm=24 (the convergence's x and M). An address is outside
// input: a value is taken only as text that matches its rule and is short,
// and anything else (unknown keys, a second value for a key, markup, a
// number in another syntax, a value too long) is left out, so that the page
// keeps its default for it.
"use strict";

const LnChainAddress = (() => {
  const longest = 32;  // characters of a value
  const number = /^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d{1,4})?$/;
  const flag = /^[01]$/;
  // dn: 2 to 8, each once, in any order.
  const links = /^(?!.*([2-8]).*\1)[2-8](,[2-8]){0,6}$/;
  const rules = {
    xb: number, xe: number, n: /^[2-8]$/, lib: flag,
    dxb: number, dxe: number, dn: links, dlib: flag, dtb: flag,
    cx: number, cm: /^([2-9]|[1-9]\d\d?|1000)$/,  // M: 2 to 1000
  };
  const flags = ["lib", "dlib", "dtb"];
  const counts = ["n", "cm"];

  // The setup a fragment gives: only the keys it gives well, as
  // { xb: "-0.9", xe: "3", n: 7, lib: true, dn: [2, 4, 8] }.
  function read(fragment) {
    const setup = {};
    for (const part of fragment.replace(/^#/, "").split("&")) {
      const at = part.indexOf("=");
      const key = part.slice(0, Math.max(at, 0));
      if (at < 0 || !Object.hasOwn(rules, key) || Object.hasOwn(setup, key)) continue;
      let value;
      try {
        value = decodeURIComponent(part.slice(at + 1));
      } catch {
        continue;  // a broken escape
      }
      if (value.length > longest || !rules[key].test(value)) continue;
      setup[key] = counts.includes(key) ? Number(value)
        : flags.includes(key) ? value === "1"
        : key === "dn" ? value.split(",").map(Number)
        : value;
    }
    return setup;
  }

  // The fragment of a setup, its keys in a fixed order.
  function write(setup) {
    const parts = [];
    for (const key of Object.keys(rules)) {
      if (!Object.hasOwn(setup, key)) continue;
      const value = flags.includes(key) ? (setup[key] ? "1" : "0") : String(setup[key]);
      parts.push(key + "=" + (key === "dn" ? value : encodeURIComponent(value)));
    }
    return "#" + parts.join("&");
  }

  // The address with `changes` made to its setup (a key given as undefined
  // leaves it), without a new entry in the history.
  function update(changes) {
    const setup = read(location.hash);
    for (const [key, value] of Object.entries(changes)) {
      if (value === undefined) delete setup[key];
      else setup[key] = value;
    }
    const fragment = write(setup);
    if (fragment !== location.hash) history.replaceState(null, "", fragment === "#" ? location.pathname + location.search : fragment);
  }

  // A control's number text in the reader's syntax (separator `separator`)
  // as the address writes it, or null when it is not a number.
  function numberOf(text, separator) {
    const trimmed = text.trim();
    if (separator !== "." && trimmed.includes(".")) return null;
    const plain = trimmed.replace(separator, ".");
    return plain.length <= longest && number.test(plain) ? plain : null;
  }

  return { read, write, update, numberOf };
})();
