// Runs the browser build's calendar JavaScript (the EM_JS bodies of
// engine/calendar/web/PersianCalendarWeb.cpp) under node, whose Intl has the
// full calendar data as browsers do, and prints what it gives for a range of
// day numbers, one line each:
//   day<TAB>year*10000+month*100+day<TAB>d MMMM<TAB>d MMMM y<TAB>month<TAB>weekday<TAB>initial
// Usage: node browser_calendar.js PersianCalendarWeb.cpp FROM TO STEP
"use strict";
const fs = require("fs");

const [source, from, to, step] = process.argv.slice(2);
if (!source || !(Number(step) > 0)) {
  console.error("usage: node browser_calendar.js PersianCalendarWeb.cpp FROM TO STEP");
  process.exit(2);
}

// The little of Emscripten's runtime the bodies use: a "heap" of strings.
const heap = new Map();
let next = 16;
const runtime = {
  Module: {},
  _malloc: (size) => { const p = next; next += size; return p; },
  lengthBytesUTF8: (s) => Buffer.byteLength(s, "utf8"),
  stringToUTF8: (s, p, size) => {
    if (Buffer.byteLength(s, "utf8") + 1 > size) throw new Error("stringToUTF8: no room");
    heap.set(p, s);
  },
};

const js = {};
const pattern = /EM_JS\(\s*[^,]+,\s*(\w+),\s*\(([^)]*)\),\s*\{([\s\S]*?)\n\}\);/g;
for (const m of fs.readFileSync(source, "utf8").matchAll(pattern)) {
  const params = m[2].split(",").map((p) => p.trim().split(/[\s*]+/).pop()).filter(Boolean);
  js[m[1]] = new Function(...Object.keys(runtime), ...params, m[3]).bind(null, ...Object.values(runtime));
}
for (const name of ["timask_persian_fields", "timask_persian_text"]) {
  if (!js[name]) {
    console.error(`no EM_JS function ${name} in ${source}`);
    process.exit(2);
  }
}

const text = (day, what) => {
  const p = js.timask_persian_text(day, what);
  if (!p) return "<none>";
  const s = heap.get(p);
  heap.delete(p);
  return s;
};
const lines = [];
for (let day = Number(from); day <= Number(to); day += Number(step)) {
  const row = [day, js.timask_persian_fields(day)];
  for (let what = 0; what < 5; ++what) row.push(text(day, what));
  lines.push(row.join("\t"));
}
process.stdout.write(lines.join("\n") + "\n");
