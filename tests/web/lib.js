// What the browser checks share: a local server for the build, Debian's
// headless Chromium, and a game page's presses and reads (its state, what
// it shows, touches at world points and on named objects).
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const puppeteer = require("puppeteer-core");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

// The build folder on this machine only.
function serve(dir) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    const file = path.join(root, name === "/" ? "index.html" : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {"Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-store"});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function launch(profile) {
  const args = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--autoplay-policy=user-gesture-required",
                "--no-first-run", "--no-default-browser-check"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
  return puppeteer.launch({executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
                           userDataDir: profile, args});
}

function fail(message) {
  throw new Error(message);
}

// The presses and reads of one game page.
function gameOn(page, base) {
  const g = {page};
  g.state = async () => JSON.parse(await page.evaluate(() => Module.ccall("timask_web_state", "string", [], [])));
  g.shown = (name) => page.evaluate((n) => Module.ccall("timask_web_shown", "number", ["string"], [n]), name);
  // Waits for the game, frame by frame.
  g.frames = (n) => page.evaluate((k) => new Promise((done) => {
    const next = () => (--k <= 0 ? done() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), n);
  g.until = async (what, test, limitFrames = 1800) => {
    for (let waited = 0; waited < limitFrames; waited += 6) {
      if (await test()) return;
      await g.frames(6);
    }
    fail(what);
  };
  g.saved = () => page.evaluate(() => Module.ccall("timask_web_saved", "number", [], []));
  // Opens the page and waits for the game's first frame.
  g.load = async (query) => {
    await page.goto(base + query, {waitUntil: "load"});
    await g.started();
  };
  g.started = async () => {
    await page.waitForFunction(() => window.Module && Module.firstFrameMs !== undefined, {timeout: 60000});
    g.canvas = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return {x: r.x, y: r.y, w: r.width, h: r.height};
    });
  };
  // The reference screen is 1920 tall; 1080 wide upright, as wide as the
  // canvas's shape when it is wider than tall.
  g.referenceWidth = () => (g.canvas.w > g.canvas.h ? 1920 * g.canvas.w / g.canvas.h : 1080);
  g.fromReference = (r) => ({x: g.canvas.x + r[0] / g.referenceWidth() * g.canvas.w,
                             y: g.canvas.y + (1920 - r[1]) / 1920 * g.canvas.h});
  // What the camera shows: the world point at the centre of the canvas and
  // how much closer than 10 units tall it comes. The menu's is the plain
  // one; a level held sideways comes closer (g.readView measures it).
  g.view = {x: 0, y: 0, zoom: 1};
  g.readView = async () => {
    const [tray, hint, move] = [await g.centre("trayBack"), await g.centre("hintButton"), await g.centre("moveButton")];
    // The tray's ring is at (0, -2.45) in the world; the hint and move
    // buttons are 200 canvas units (200 / 192 world units) apart.
    const perUnit = Math.abs(hint[1] - move[1]) / (200 / 192);
    const zoom = perUnit / 192;
    g.view = {x: -(tray[0] - g.referenceWidth() / 2) / perUnit, y: -2.45 - (tray[1] - 960) / perUnit, zoom};
    return g.view;
  };
  // World point to page pixel.
  g.at = (x, y) => {
    const perUnit = g.canvas.h / 10 * g.view.zoom;
    return {x: g.canvas.x + g.canvas.w / 2 + (x - g.view.x) * perUnit, y: g.canvas.y + g.canvas.h / 2 - (y - g.view.y) * perUnit};
  };
  g.tap = async (x, y) => {
    const p = g.at(x, y);
    await page.touchscreen.tap(p.x, p.y);
    await g.frames(3);
  };
  // The tray of three letters, as the first levels build it.
  const letters = [[0, -1.2], [1.3, -2.6], [-1.3, -2.6]];
  g.drag = async (...order) => {
    let [x, y] = letters[order[0]];
    let p = g.at(x, y);
    await page.touchscreen.touchStart(p.x, p.y);
    await g.frames(3);
    for (const i of order.slice(1)) {
      const [nx, ny] = letters[i];
      for (let k = 1; k <= 6; ++k) {
        p = g.at(x + (nx - x) * k / 6, y + (ny - y) * k / 6);
        await page.touchscreen.touchMove(p.x, p.y);
        await g.frames(2);
      }
      await g.frames(4);
      [x, y] = [nx, ny];
    }
    await page.touchscreen.touchEnd();
    await g.frames(3);
  };
  g.centre = async (name) => JSON.parse(await page.evaluate(
      (n) => Module.ccall("timask_web_screen_centre", "string", ["string"], [n]), name));
  // Presses a named object by touch once it has come to rest.
  g.tapObject = async (name) => {
    let was = await g.centre(name);
    if (!was) fail("there is no '" + name + "' to press");
    for (let i = 0; i < 60; ++i) {
      await g.frames(3);
      const now = await g.centre(name);
      if (Math.hypot(now[0] - was[0], now[1] - was[1]) < 0.5) break;
      was = now;
    }
    const p = g.fromReference(was);
    await page.touchscreen.tap(p.x, p.y);
    await g.frames(3);
  };
  g.wordFound = async (word) => (await g.state()).ManagerSlot.levelWords.some((w) => w.word === word && w.isShowWord);
  // A new player's first minutes: the wheel spun, the tutorial's first
  // level won (تر، ترش), the next level open.
  g.winFirstLevel = async () => {
    await g.until("the lucky wheel did not open", async () => (await g.shown("panleWheelOfLuck")) === 1);
    await g.frames(90);
    const coins = (await g.state()).ContorllerLevel.coin;
    await g.tap(0, -2.604);
    await g.until("the wheel paid nothing", async () => (await g.state()).ContorllerLevel.coin > coins, 2400);
    await g.until("the wheel panel did not close", async () => (await g.shown("panleWheelOfLuck")) === 0, 900);
    await g.frames(30);
    await g.tapObject("buttonLevel");
    await g.until("the welcome page's next button did not show", async () => (await g.shown("buttonNextOne")) === 1, 600);
    await g.frames(30);
    await g.tap(0, 0.156);
    await g.until("the welcome page did not go", async () => (await g.shown("pageWelcomeTwo")) === 1, 300);
    await g.frames(60);
    await g.drag(1, 0);
    await g.until("\"تر\" was not found", () => g.wordFound("تر"), 300);
    await g.until("the go-on button did not show", async () => (await g.shown("buttonCloseTutorialWord")) === 1, 300);
    await g.frames(30);
    await g.tap(0, 0.26);
    await g.until("the go-on button was ignored", async () => (await g.shown("panleTutorial")) === 0, 300);
    await g.frames(60);
    await g.drag(1, 0, 2);
    await g.until("the level was not won", async () => (await g.shown("buttonNextLevel")) === 1, 600);
    await g.frames(120);
    await g.tap(0, -3.229);
    await g.until("the next level did not open", async () => (await g.state()).ContorllerLevel.levelNumber === 1, 600);
    await g.until("the progress did not reach IndexedDB", g.saved, 600);
  };
  return g;
}

module.exports = {serve, launch, fail, gameOn};
