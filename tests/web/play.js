// A new player in the browser build, in Debian's headless Chromium: load the
// page, spin the lucky wheel, press start, pass the first level's tutorial
// and win the level by touch drags across the letters, go on to level 2;
// then reload the page and find level 2 on the start button with the same
// coins, read back from IndexedDB; open a contact link, play on in a wide
// window of a dense screen, and find the reminder a day later. Every press
// is checked by what it must have done in the game, so an ignored (or
// doubled) press fails the test.
//
//   node play.js WEB_DIR [SHOT_DIR]
//
// Chromium is /usr/bin/chromium or $CHROMIUM. Prints the figures it measured:
// the download size, the time to the first frame, the frame times of a swipe.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const {serve, launch, fail, gameOn} = require("./lib.js");

const webDir = process.argv[2];
const shotDir = process.argv[3] || "";
if (!webDir || !fs.existsSync(path.join(webDir, "index.html"))) {
  console.error("play.js: no browser build at '" + webDir + "' (build it with bash scripts/web.sh)");
  process.exit(2);
}

function sizeFigures(dir) {
  const out = {};
  for (const name of ["timask.wasm", "timask.data", "timask.js"]) {
    const bytes = fs.readFileSync(path.join(dir, name));
    out[name] = {bytes: bytes.length, gzip: zlib.gzipSync(bytes, {level: 9}).length};
  }
  return out;
}

async function main() {
  const server = await serve(path.resolve(webDir));
  const base = "http://127.0.0.1:" + server.address().port + "/";
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "timask-chromium-"));
  const browser = await launch(profile);
  const log = [];
  let step = 0;
  try {
    const page = await browser.newPage();
    page.on("console", (m) => log.push(m.text()));
    page.on("pageerror", (e) => log.push("page error: " + e.message));
    await page.setViewport({width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true});

    const shot = async (name) => {
      step += 1;
      if (shotDir) {
        fs.mkdirSync(shotDir, {recursive: true});
        await page.screenshot({path: path.join(shotDir, String(step).padStart(2, "0") + "-" + name + ".png")});
      }
    };
    const g = gameOn(page, base);
    const {state, shown, frames, until, tap, drag, tapObject, wordFound} = g;
    const loadGame = async (query) => {
      const started = Date.now();
      await page.goto(base + query, {waitUntil: "load"});
      await page.waitForFunction(() => window.Module && Module.firstFrameMs !== undefined, {timeout: 60000});
      return {
        firstFrameMs: await page.evaluate(() => Module.firstFrameMs),
        wallMs: Date.now() - started,
      };
    };
    // Where the canvas is on the page (after a load or a resize).
    const box = async () => (g.canvas = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return {x: r.x, y: r.y, w: r.width, h: r.height};
    }));
    const click = async (x, y) => {
      const p = g.at(x, y);
      await page.mouse.move(p.x, p.y);
      await frames(2);
      await page.mouse.down();
      await frames(2);
      await page.mouse.up();
      await frames(3);
    };
    let canvas = null;

    // --- First visit: the wheel greets a new player.
    const first = await loadGame("?seed=7&clock=2026-12-24T10:00:00");
    canvas = await box();
    if (Math.abs(canvas.w / canvas.h - 9 / 16) > 0.01) fail("the canvas is " + canvas.w + " x " + canvas.h + ", not 9:16");
    await until("the menu did not show", async () => (await shown("pageSelectLevel")) === 1);
    await until("the lucky wheel did not open for a new player", async () => (await shown("panleWheelOfLuck")) === 1);
    await frames(90);
    await shot("wheel");
    // Chromium here lets the page start sound on its own (the automation
    // counts as a gesture), so the sound is put back into the state a phone
    // leaves it in before the first touch; the touch must start it.
    const audioBefore = await page.evaluate(async () => {
      if (!Module.SDL2 || !Module.SDL2.audioContext) return "none";
      await Module.SDL2.audioContext.suspend();
      return Module.SDL2.audioContext.state;
    });
    if (audioBefore !== "suspended") fail("the game opened no sound (audio context: " + audioBefore + ")");
    // A tap must reach the game once: as touch events, with no mouse events
    // made up from it afterwards (the game would take those as a second press).
    await page.evaluate(() => {
      window.mousePresses = 0;
      Module.canvas.addEventListener("mousedown", () => ++window.mousePresses);
    });
    const coinsBefore = (await state()).ContorllerLevel.coin;
    await tap(0, -2.604);  // the spin button
    const madeUp = await page.evaluate(() => window.mousePresses);
    if (madeUp !== 0) fail("one tap reached the page as " + madeUp + " mouse press(es) as well");
    await until("the spin button was ignored: the wheel paid nothing",
                async () => (await state()).ContorllerLevel.coin > coinsBefore, 2400);
    const audioAfter = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
    if (audioAfter !== "running") fail("sound did not start with the first touch (audio context: " + audioAfter + ")");
    await until("the wheel panel did not close", async () => (await shown("panleWheelOfLuck")) === 0, 900);
    await frames(30);
    await shot("menu");

    // --- Start (with the mouse), the tutorial, the first level by touch.
    await click(0, -2.448);
    await until("the start button was ignored", async () => (await shown("pageWelcomeOne")) === 1, 600);
    await until("the welcome page's next button did not show", async () => (await shown("buttonNextOne")) === 1, 300);
    await frames(30);
    await shot("welcome-one");
    await tap(0, 0.156);  // the welcome page's next button
    await until("the welcome page's next button was ignored", async () => (await shown("pageWelcomeTwo")) === 1, 300);
    await frames(60);
    await page.evaluate(() => Module.ccall("timask_web_frame_stats", "string", ["number"], [1]));
    await drag(1, 0);  // "تر", as the hand shows
    const swipe = JSON.parse(await page.evaluate(() => Module.ccall("timask_web_frame_stats", "string", ["number"], [0])));
    await until("the drag was ignored: \"تر\" was not found", () => wordFound("تر"), 300);
    await until("the found-word page did not show", async () => (await shown("tutorialWord")) === 1, 300);
    await until("the go-on button did not show", async () => (await shown("buttonCloseTutorialWord")) === 1, 300);
    await frames(30);
    await shot("found-word");
    await tap(0, 0.26);  // go on
    await until("the go-on button was ignored", async () => (await shown("panleTutorial")) === 0, 300);
    await frames(60);
    await drag(1, 0, 2);  // "ترش" wins the level
    await until("the level was not won", async () => (await shown("winPage")) === 1, 600);
    await until("the next-level button did not show", async () => (await shown("buttonNextLevel")) === 1, 300);
    await frames(120);
    await shot("win");
    await tap(0, -3.229);  // next level
    await until("the next-level button was ignored",
                async () => (await state()).ContorllerLevel.levelNumber === 1 && (await shown("winPage")) === 0, 600);
    await frames(120);
    await shot("level-2");
    const coins = (await state()).ContorllerLevel.coin;
    await until("the progress did not reach IndexedDB",
                () => page.evaluate(() => Module.ccall("timask_web_saved", "number", [], [])), 600);

    // --- Reload: the progress comes back from IndexedDB.
    const second = await loadGame("?seed=8&clock=2026-12-24T10:05:00");
    canvas = await box();
    await until("the menu did not show after the reload", async () => (await shown("pageSelectLevel")) === 1);
    const back = await state();
    if (back.ManagerLevel.textBtnStart !== "۲ ﻪﻠﺣﺮﻣ")
      fail("after the reload the start button says '" + back.ManagerLevel.textBtnStart + "', not level 2");
    if (back.ContorllerLevel.coin !== coins)
      fail("after the reload the player has " + back.ContorllerLevel.coin + " coins, not " + coins);
    if ((await shown("panleWheelOfLuck")) !== 0) fail("the wheel opened again on the same day");
    await frames(60);
    // Level 2 on the menu: the daily puzzle's button, its date from the
    // browser's own Persian calendar (3 Dey 1405 for 2026-12-24).
    const daily = (await state()).DailyPuzzle;
    if (daily.today !== 20811) fail("the daily puzzle counts today as day " + daily.today + ", not 20811");
    if (daily.date !== "\ufbfc\ufea9 \u06f3 \ufeaf\ufeed\ufead \ufbfc\ufe8e\ufee4\ufecc\ufee3")
      fail("the daily button says '" + daily.date + "', not the shaped 'معمای روز ۳ دی'");
    if ((await shown("buttonDaily")) !== 1) fail("the daily button is not on the menu at level 2");
    await shot("menu-after-reload");

    // A contact link opens in a new tab (caught here: no page outside this
    // machine is ever asked for).
    await page.evaluate(() => {
      window.opened = [];
      window.open = (url) => { window.opened.push(url); return null; };
    });
    await tapObject("buttonContact");
    await until("the contact button was ignored", async () => (await shown("contaut")) === 1, 300);
    await tapObject("buttonTelegram");
    const opened = await page.evaluate(() => window.opened);
    if (opened.length !== 1 || !/^https:\/\/\S+$/.test(opened[0]))
      fail("the Telegram link opened " + JSON.stringify(opened) + ", not one https page");
    await tapObject("buttonCloseContaut");
    await until("the contact page did not close", async () => (await shown("panleCoutact")) === 0, 300);
    await click(0, -2.448);
    await until("the start button was ignored after the reload",
                async () => (await shown("pageGameLevel")) === 1 && (await state()).ContorllerLevel.levelNumber === 1, 600);
    await frames(120);
    await shot("level-2-after-reload");

    // A wide window on a dense screen: the game fills it (its shape is
    // under 2.4 : 1) at the screen's own pixel density, and lays the level
    // out sideways.
    await page.setViewport({width: 1200, height: 700, deviceScaleFactor: 2, hasTouch: true, isMobile: true});
    await frames(30);
    canvas = await box();
    if (Math.abs(canvas.h - 700) > 1 || Math.abs(canvas.w - 1200) > 1 || Math.abs(canvas.x) > 1)
      fail("in a 1200 x 700 window the canvas is " + canvas.w + " x " + canvas.h + " at x " + canvas.x);
    const drawn = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    if (Math.abs(drawn[0] - 2400) > 2 || Math.abs(drawn[1] - 1400) > 2)
      fail("the game draws " + drawn.join(" x ") + " pixels, not twice the 1200 x 700 window");
    await g.readView();
    if ((await shown("pageGameLevel")) !== 1) fail("the level page went away when the window changed shape");
    await drag(2, 1);  // "بو" on level 2, where the letters are now
    await until("a drag in the wide window was ignored: \"بو\" was not found", () => wordFound("بو"), 300);
    await frames(60);
    await shot("wide-window");

    // A day later the reminders of both starts have fallen due: with no
    // permission for browser notifications they show in the page.
    await loadGame("?seed=9&clock=2026-12-25T11:00:00");
    const reminder = await page.evaluate(() => {
      const b = document.getElementById("reminder");
      return b ? b.textContent : "";
    });
    if (!reminder.includes("یه سری به تیماسک بزن")) fail("no reminder showed a day later (banner: '" + reminder + "')");
    await shot("reminder");

    const sizes = sizeFigures(webDir);
    const mb = (n) => (n / 1048576).toFixed(2) + " MB";
    console.log("download: wasm " + mb(sizes["timask.wasm"].bytes) + " (" + mb(sizes["timask.wasm"].gzip) + " gzipped), data " +
                mb(sizes["timask.data"].bytes) + " (" + mb(sizes["timask.data"].gzip) + " gzipped), js " +
                mb(sizes["timask.js"].bytes) + " (" + mb(sizes["timask.js"].gzip) + " gzipped)");
    console.log("first frame: " + first.firstFrameMs.toFixed(0) + " ms after navigation (" + second.firstFrameMs.toFixed(0) +
                " ms on the reload, files from the local server)");
    console.log("swipe: " + swipe.frames + " frames, game work " + swipe.meanWorkMs.toFixed(2) + " ms mean / " +
                swipe.maxWorkMs.toFixed(2) + " ms max, frame interval " + swipe.meanIntervalMs.toFixed(2) + " ms mean / " +
                swipe.maxIntervalMs.toFixed(2) + " ms max");
    console.log("sound: audio context " + audioBefore + " before the first touch, " + audioAfter + " after it");
    console.log("1 passed, 0 failed");
  } catch (e) {
    console.error("play.js: " + e.message);
    console.error("--- page console (last 30 lines):\n" + log.slice(-30).join("\n"));
    console.log("0 passed, 1 failed");
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((e) => {
  console.error("play.js: " + e.stack);
  process.exit(1);
});
