// A setup in the page's address, so that a link opens the page with it:
// the fragment #xb=-0.9&xe=3&n=7&lib=1 (numbers with a full stop, n the
// number of links from 2 to 8, lib the library curve). An address is outside
// input: a value is taken only as text that matches its rule and is short,
// and anything else (unknown keys, a second value for a key, markup, a
// number in another syntax, a value too long) is left out, so that the page
// keeps its default for it.
"use strict";

const LnChainAddress = (() => {
  const longest = 32;  // characters of a value
  const number = /^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d{1,4})?$/;
  const rules = { xb: number, xe: number, n: /^[2-8]$/, lib: /^[01]$/ };

  // The setup a fragment gives: only the keys it gives well, as
  // { xb: "-0.9", xe: "3", n: 7, lib: true }.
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
      setup[key] = key === "n" ? Number(value) : key === "lib" ? value === "1" : value;
    }
    return setup;
  }

  // The fragment of a setup, its keys in a fixed order.
  function write(setup) {
    const parts = [];
    for (const key of Object.keys(rules)) {
      if (!Object.hasOwn(setup, key)) continue;
      const value = key === "lib" ? (setup.lib ? "1" : "0") : String(setup[key]);
      parts.push(key + "=" + encodeURIComponent(value));
    }
    return "#" + parts.join("&");
  }

  // A control's number text in the reader's syntax (separator `separator`)
  // as the address writes it, or null when it is not a number.
  function numberOf(text, separator) {
    const trimmed = text.trim();
    if (separator !== "." && trimmed.includes(".")) return null;
    const plain = trimmed.replace(separator, ".");
    return plain.length <= longest && number.test(plain) ? plain : null;
  }

  return { read, write, numberOf };
})();
