// Less motion in the browser, in Debian's headless Chromium at a phone's
// size, by touch: a browser that asks for reduced motion (the page's
// prefers-reduced-motion) starts the game with less motion; the player
// turning it off on the play settings page is kept over a reload, whatever
// the browser asks; a browser that does not ask starts with full motion.
//
//   node motion.js WEB_DIR [SHOT_DIR]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const {serve, launch, fail, gameOn} = require("./lib.js");

const webDir = process.argv[2];
const shotDir = process.argv[3] || "";
if (!webDir || !fs.existsSync(path.join(webDir, "index.html"))) {
  console.error("motion.js: no browser build at '" + webDir + "' (build it with bash scripts/web.sh)");
  process.exit(2);
}

const phone = {width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true};
const reduce = [{name: "prefers-reduced-motion", value: "reduce"}];

async function main() {
  const server = await serve(webDir);
  const base = "http://127.0.0.1:" + server.address().port + "/";
  const profiles = [];
  const log = [];
  let passed = false;
  const browsers = [];
  const open = async (features) => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "timask-motion-"));
    profiles.push(profile);
    const browser = await launch(profile);
    browsers.push(browser);
    const page = await browser.newPage();
    page.on("console", (m) => log.push(m.text()));
    page.on("pageerror", (e) => log.push("page error: " + e.message));
    await page.setViewport(phone);
    if (features) await page.emulateMediaFeatures(features);
    return gameOn(page, base);
  };
  const lessMotion = async (g) => (await g.state()).GameOptions.lessMotion;
  try {
    // Asked for by the browser: less motion from the first start.
    const g = await open(reduce);
    await g.load("?seed=7&clock=2026-12-24T10:00:00");
    await g.until("the menu did not show", async () => (await g.shown("pageSelectLevel")) === 1);
    if (!(await lessMotion(g))) fail("the browser asks for reduced motion, the game moves as ever");

    // The wheel opens over the menu on a first start: spun and closed.
    await g.until("the lucky wheel did not open", async () => (await g.shown("panleWheelOfLuck")) === 1);
    await g.frames(60);
    await g.tap(0, -2.604);
    await g.until("the wheel panel did not close", async () => (await g.shown("panleWheelOfLuck")) === 0, 900);
    await g.frames(20);

    // The player chooses full motion; a reload keeps the choice.
    await g.tapObject("buttonGameOptions");
    await g.until("the play settings did not open", async () => (await g.shown("panleGameOptions")) === 1, 120);
    await g.tapObject("buttonLessMotion");
    if (await lessMotion(g)) fail("the switch did not turn less motion off");
    if (shotDir) {
      fs.mkdirSync(shotDir, {recursive: true});
      await g.page.screenshot({path: path.join(shotDir, "motion-settings.png")});
    }
    await g.until("the choice did not reach IndexedDB", g.saved, 600);
    await g.load("?seed=7&clock=2026-12-24T10:05:00");
    await g.until("the menu did not show again", async () => (await g.shown("pageSelectLevel")) === 1);
    if (await lessMotion(g)) fail("after a reload the browser's wish won over the player's choice");

    // A browser that does not ask: full motion.
    const plain = await open(null);
    await plain.load("?seed=7&clock=2026-12-24T10:00:00");
    await plain.until("the plain browser's menu did not show", async () => (await plain.shown("pageSelectLevel")) === 1);
    if (await lessMotion(plain)) fail("a browser that does not ask for reduced motion got less motion");
    console.log("motion: the browser's reduced motion followed until the player chose, the choice kept");
    passed = true;
  } finally {
    for (const b of browsers) await b.close();
    server.close();
    for (const p of profiles) fs.rmSync(p, {recursive: true, force: true});
    if (!passed) console.error(log.slice(-40).join("\n"));
  }
}

main().catch((e) => {
  console.error("motion.js: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
