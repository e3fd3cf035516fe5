// The browser build as a phone keeps it, in Debian's headless Chromium,
// served by the build's own serve command (precompressed files, caching
// headers): the first visit and a reload on an emulated phone link (9 Mbit/s,
// 150 ms latency, the CPU 4x slower) with their first-frame times and the
// bytes carried; the app's manifest and install criteria as the browser
// itself reads them; a reload with the server gone and the browser offline
// that starts the game; and a new build served, which replaces the kept copy
// whole (the old cache gone, every kept file the new build's).
//
//   node install.js WEB_DIR
//
// Chromium is /usr/bin/chromium or $CHROMIUM.
"use strict";
const childProcess = require("child_process");
const crypto = require("crypto");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const webDir = process.argv[2] ? path.resolve(process.argv[2]) : "";
if (!webDir || !fs.existsSync(path.join(webDir, "sw.js"))) {
  console.error("install.js: no browser build with a service worker at '" + process.argv[2] +
                "' (build it with bash scripts/web.sh)");
  process.exit(2);
}
const serveScript = path.join(__dirname, "..", "..", "app", "timask", "web", "serve.py");
const link = {offline: false, latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8};

function fail(message) {
  throw new Error(message);
}

// The serve command on this machine only; resolves to the child and its
// address once it says where it serves.
function serve(dir, port) {
  const child = childProcess.spawn("python3", [serveScript, dir, "--port", String(port), "--bind", "127.0.0.1"],
                                   {stdio: ["ignore", "pipe", "inherit"]});
  return new Promise((resolve, reject) => {
    let text = "";
    child.stdout.on("data", (d) => {
      text += d;
      const m = /at (http:\/\/\S+)/.exec(text);
      if (m) resolve({child, base: m[1].replace("localhost", "127.0.0.1")});
    });
    child.on("exit", (code) => reject(new Error("serve.py stopped (" + code + "): " + text)));
  });
}

function stop(server) {
  return new Promise((resolve) => {
    if (server.child.exitCode !== null) return resolve();
    server.child.removeAllListeners("exit");
    server.child.on("exit", () => resolve());
    server.child.kill();
  });
}

function sha256(bytes) {
  return crypto.createHash("sha256").update(bytes).digest("hex");
}

function workerFiles(dir) {
  const text = fs.readFileSync(path.join(dir, "sw.js"), "utf8");
  const version = /const VERSION = "([0-9a-f]+)"/.exec(text);
  const files = /const FILES = (\{[^}]*\});/.exec(text);
  if (!version || !files) fail(dir + "/sw.js carries no build version and file list");
  return {version: version[1], files: JSON.parse(files[1])};
}

// A PNG's width and height from its header.
function pngSize(bytes) {
  if (bytes.length < 24 || bytes.toString("latin1", 1, 4) !== "PNG") return null;
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "timask-install-"));
  const args = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--no-first-run", "--no-default-browser-check"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
  let server = await serve(webDir, 0);
  const port = Number(new URL(server.base).port);
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, userDataDir: profile, args});
  const log = [];
  try {
    const page = await browser.newPage();
    page.on("console", (m) => log.push(m.text()));
    page.on("pageerror", (e) => log.push("page error: " + e.message));
    await page.setViewport({width: 412, height: 732, deviceScaleFactor: 1, hasTouch: true, isMobile: true});
    const cdp = await page.target().createCDPSession();
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", link);
    await cdp.send("Emulation.setCPUThrottlingRate", {rate: 4});
    // Bytes on the wire (after compression), counted until the first frame
    // and in all.
    let wire = 0, wireAtFirstFrame = 0;
    const encodings = {};
    cdp.on("Network.responseReceived", (e) => {
      const name = new URL(e.response.url).pathname.slice(1) || "index.html";
      const h = e.response.headers;
      encodings[name] = h["content-encoding"] || h["Content-Encoding"] || "";
    });
    cdp.on("Network.loadingFinished", (e) => { wire += e.encodedDataLength; });

    const shown = (name) => page.evaluate((n) => Module.ccall("timask_web_shown", "number", ["string"], [n]), name);
    // Where a start spent its time: when each of the game's files had
    // arrived, and the game's own start-up steps as it logs them.
    const steps = {};
    const loadGame = async (how, name) => {
      wire = 0;
      const from = log.length;
      await how();
      await page.waitForFunction(() => window.Module && Module.firstFrameMs !== undefined,
                                 {timeout: 120000, polling: 50});
      wireAtFirstFrame = wire;
      const ms = await page.evaluate(() => Module.firstFrameMs);
      if (name) {
        const arrived = await page.evaluate(() => performance.getEntriesByType("resource")
          .filter((e) => /timask\.(js|wasm|data)$/.test(e.name))
          .map((e) => e.name.replace(/^.*\//, "") + " " + e.responseEnd.toFixed(0)));
        const logged = log.slice(from).map((l) => /^timask: start-up: (.*) at (\d+) ms$/.exec(l))
          .filter(Boolean).map((m) => m[1] + " " + m[2]);
        steps[name] = arrived.concat(logged).join(", ");
      }
      await page.waitForFunction(() => Module.ccall("timask_web_shown", "number", ["string"], ["pageSelectLevel"]) === 1,
                                 {timeout: 60000, polling: 100});
      return ms;
    };
    const kept = () => page.evaluate(async () => {
      const out = {};
      for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        out[name] = (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1));
      }
      return out;
    });
    const untilKept = async (what, version) => {
      const b = workerFiles(version);
      const want = "timask-" + b.version;
      for (let i = 0; i < 600; ++i) {
        const k = await kept();
        if (Object.keys(k).length === 1 && k[want] && k[want].length === Object.keys(b.files).length) return b;
        await new Promise((r) => setTimeout(r, 100));
      }
      fail(what + ": the kept copies are " + JSON.stringify(await kept()));
    };

    // --- First visit on the phone link.
    const firstMs = await loadGame(() => page.goto(server.base + "?seed=7&clock=2026-12-24T10:00:00"), "first visit");
    const firstWire = wireAtFirstFrame;
    for (const name of ["timask.wasm", "timask.data", "timask.js"])
      if (!/gzip|br/.test(encodings[name] || "")) fail(name + " came uncompressed (Content-Encoding '" + encodings[name] + "')");
    await page.waitForFunction(() => Module.timaskFilesReady === true, {timeout: 120000, polling: 100});
    // A picture of the later package, written in after the first frame.
    if (!(await page.evaluate(() => Module.FS.analyzePath("/timask/generated/pictures/wheel.tpx").exists)))
      fail("the pictures after the first frame did not arrive");
    const a = await untilKept("the service worker did not keep the game", webDir);
    const allWire = wire;

    // --- The app as the browser sees it.
    const manifest = await cdp.send("Page.getAppManifest");
    if (manifest.errors.length) fail("the manifest has errors: " + JSON.stringify(manifest.errors));
    const m = JSON.parse(manifest.data);
    if (m.name !== "تیماسک") fail("the app's name is '" + m.name + "'");
    if (m.display !== "standalone" || m.orientation !== "portrait" || !/^#[0-9a-f]{6}$/i.test(m.theme_color || ""))
      fail("the app is not standalone and portrait with a theme colour: " + manifest.data);
    for (const size of [192, 512]) {
      const icon = (m.icons || []).find((i) => i.sizes === size + "x" + size);
      if (!icon) fail("the manifest has no " + size + " px icon");
      const got = pngSize(fs.readFileSync(path.join(webDir, icon.src)));
      if (!got || got[0] !== size || got[1] !== size) fail(icon.src + " is " + JSON.stringify(got) + ", not " + size + " px");
    }
    const installErrors = (await cdp.send("Page.getInstallabilityErrors")).installabilityErrors;
    if (installErrors.length) fail("not installable: " + JSON.stringify(installErrors));

    // --- Reload on the phone link: the kept copy.
    const reloadMs = await loadGame(() => page.reload(), "reload");
    const reloadWire = wireAtFirstFrame;

    // --- Offline: the server gone, the browser offline.
    await stop(server);
    await cdp.send("Network.emulateNetworkConditions", {...link, offline: true});
    const offlineMs = await loadGame(() => page.reload(), "offline reload");
    await page.waitForFunction(() => Module.timaskFilesReady === true, {timeout: 60000, polling: 100});
    if (!(await page.evaluate(() => Module.FS.analyzePath("/timask/generated/pictures/wheel.tpx").exists)))
      fail("offline, the later pictures did not come from the kept copy");
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    if ((await shown("pageSelectLevel")) !== 1) fail("offline, the menu did not stay on screen");

    // --- A new build served at the same address: a changed game file and
    // the worker the build tools stamp for it.
    const next = fs.mkdtempSync(path.join(os.tmpdir(), "timask-next-build-"));
    for (const f of fs.readdirSync(webDir)) fs.copyFileSync(path.join(webDir, f), path.join(next, f));
    for (const f of ["timask.js", "sw.js"])
      for (const ext of [".br", ".gz"]) fs.rmSync(path.join(next, f + ext), {force: true});
    fs.appendFileSync(path.join(next, "timask.js"), "\nwindow.timaskNextBuild = true;\n");
    childProcess.execFileSync("python3", [path.join(__dirname, "..", "..", "app", "timask", "web", "stamp.py"),
                                          path.join(__dirname, "..", "..", "app", "timask", "web", "sw.js.in"), next,
                                          ...Object.keys(a.files)], {stdio: "ignore"});
    server = await serve(next, port);
    await cdp.send("Network.emulateNetworkConditions", link);
    await loadGame(() => page.reload());
    if (await page.evaluate(() => window.timaskNextBuild === true))
      fail("the page ran the new build's script while the old build's page was kept");
    const b = await untilKept("the new build did not replace the kept copy", next);
    if (b.version === a.version) fail("the new build has the old build's version");
    await loadGame(() => page.reload());
    if (!(await page.evaluate(() => window.timaskNextBuild === true))) fail("after the update the page runs the old build");
    const mixed = await page.evaluate(async (files, cacheName) => {
      const cache = await caches.open(cacheName);
      const wrong = [];
      for (const [name, sum] of Object.entries(files)) {
        const r = await cache.match(name);
        const digest = r ? await crypto.subtle.digest("SHA-256", await r.arrayBuffer()) : null;
        const hex = digest ? Array.from(new Uint8Array(digest), (x) => x.toString(16).padStart(2, "0")).join("") : "";
        if (hex !== sum) wrong.push(name);
      }
      return wrong;
    }, b.files, "timask-" + b.version);
    if (mixed.length) fail("the kept copy of the new build holds other files: " + mixed.join(", "));
    fs.rmSync(next, {recursive: true, force: true});

    const kb = (n) => (n / 1024).toFixed(0) + " KiB";
    console.log("first visit: first frame " + firstMs.toFixed(0) + " ms, " + kb(firstWire) + " carried before it, " +
                kb(allWire) + " with the later pictures and the kept copy");
    console.log("reload: first frame " + reloadMs.toFixed(0) + " ms, " + kb(reloadWire) + " carried");
    console.log("offline reload: first frame " + offlineMs.toFixed(0) + " ms");
    for (const [name, text] of Object.entries(steps)) console.log(name + " (ms after the page started): " + text);
    console.log("kept copy timask-" + a.version + " (" + Object.keys(a.files).length + " files), replaced by timask-" +
                b.version);
    console.log("install.js: passed");
  } catch (e) {
    console.error("install.js: " + e.message);
    console.error(log.slice(-30).join("\n"));
    process.exitCode = 1;
  } finally {
    await browser.close();
    await stop(server);
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
