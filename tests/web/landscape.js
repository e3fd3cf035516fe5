// A level played on a phone held sideways, in Debian's headless Chromium at
// 844 x 390 CSS px and 3x density, by touch only: the canvas fills the
// screen; the menu, the upright column, asks to turn the phone upright; the
// level opened upright and turned sideways lays the board beside the tray,
// its buttons a thumb wide, the first level is won by drags and the next one
// opens; turned upright in the middle of the next level the game goes on
// with the word begun sideways; sideways again, the back button's question
// is answered there and the menu asks to turn again.
//
//   node landscape.js WEB_DIR [SHOT_DIR]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const {serve, launch, fail, gameOn} = require("./lib.js");

const webDir = process.argv[2];
const shotDir = process.argv[3] || "";
if (!webDir || !fs.existsSync(path.join(webDir, "index.html"))) {
  console.error("landscape.js: no browser build at '" + webDir + "' (build it with bash scripts/web.sh)");
  process.exit(2);
}

const sideways = {width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true};
const upright = {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

async function main() {
  const server = await serve(webDir);
  const base = "http://127.0.0.1:" + server.address().port + "/";
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "timask-landscape-"));
  const browser = await launch(profile);
  const log = [];
  let step = 0;
  let passed = false;
  try {
    const page = await browser.newPage();
    page.on("console", (m) => log.push(m.text()));
    page.on("pageerror", (e) => log.push("page error: " + e.message));
    await page.setViewport(sideways);
    const g = gameOn(page, base);
    const shot = async (name) => {
      step += 1;
      if (shotDir) {
        fs.mkdirSync(shotDir, {recursive: true});
        await page.screenshot({path: path.join(shotDir, "landscape-" + String(step).padStart(2, "0") + "-" + name + ".png")});
      }
    };
    const box = async () => (g.canvas = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return {x: r.x, y: r.y, w: r.width, h: r.height};
    }));
    const turnShown = () => page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");

    await g.load("?seed=7&clock=2026-12-24T10:00:00");
    await box();
    if (Math.abs(g.canvas.w - 844) > 1 || Math.abs(g.canvas.h - 390) > 1)
      fail("the canvas is " + g.canvas.w + " x " + g.canvas.h + ", not the whole 844 x 390 screen");
    // The menu is the upright column, its buttons under a thumb's size
    // sideways: the phone is asked to turn.
    await g.until("the lucky wheel did not open", async () => (await g.shown("panleWheelOfLuck")) === 1);
    if (!(await turnShown())) fail("the menu held sideways does not ask to turn the phone upright");
    await shot("menu-turn");

    // Upright: the wheel spun by touch, the first level opened.
    await page.setViewport(upright);
    await g.frames(10);
    await box();
    if (await turnShown()) fail("the turn-upright page stays on the phone held upright");
    await g.frames(90);
    const coins = (await g.state()).ContorllerLevel.coin;
    await g.tap(0, -2.604);
    await g.until("the wheel paid nothing", async () => (await g.state()).ContorllerLevel.coin > coins, 2400);
    await g.until("the wheel panel did not close", async () => (await g.shown("panleWheelOfLuck")) === 0, 900);
    await g.frames(30);
    await g.tapObject("buttonLevel");
    await g.until("the welcome page's next button did not show", async () => (await g.shown("buttonNextOne")) === 1, 600);
    await g.frames(30);

    // Sideways: the level is played there, the camera comes closer, the
    // board is left of the tray.
    await page.setViewport(sideways);
    await g.frames(10);
    await box();
    await g.until("the level held sideways is covered by the turn-upright page", async () => !(await turnShown()), 120);
    const view = await g.readView();
    if (!(view.zoom > 1.5)) fail("the level held sideways is not seen closer (zoom " + view.zoom + ")");
    const board = g.fromReference(await g.centre("boradGame"));
    const tray = g.fromReference(await g.centre("trayBack"));
    if (!(board.x < tray.x - 200)) fail("the board (x " + board.x + ") is not beside the tray (x " + tray.x + ")");
    // A tray letter is a thumb wide: 0.64 world units.
    const letterPx = 0.64 * g.canvas.h / 10 * view.zoom;
    if (letterPx < 44) fail("a tray letter takes touch on " + letterPx.toFixed(1) + " CSS px, under 44");
    await shot("level-welcome");

    await g.tapObject("buttonNextOne");
    await g.until("the welcome page did not go", async () => (await g.shown("pageWelcomeTwo")) === 1, 300);
    await g.frames(60);
    await g.drag(1, 0);
    await g.until("\"تر\" was not found sideways", () => g.wordFound("تر"), 300);
    await g.until("the go-on button did not show", async () => (await g.shown("buttonCloseTutorialWord")) === 1, 300);
    await g.frames(30);
    await shot("first-word");
    await g.tapObject("buttonCloseTutorialWord");
    await g.until("the go-on button was ignored", async () => (await g.shown("panleTutorial")) === 0, 300);
    await g.frames(60);
    await g.drag(1, 0, 2);
    await g.until("the level was not won sideways", async () => (await g.shown("buttonNextLevel")) === 1, 600);
    await g.frames(120);
    await shot("won");
    await g.tapObject("buttonNextLevel");
    await g.until("the next level did not open", async () => (await g.state()).ContorllerLevel.levelNumber === 1, 600);
    await g.frames(120);
    await g.readView();
    await shot("next-level");

    // A word begun sideways, the phone turned upright with the finger
    // down: the letters stay under it and the word is kept.
    const level = (await g.state()).ContorllerLevel;
    const before = level.coin;
    let p = g.at(0, -1.2);
    await page.touchscreen.touchStart(p.x, p.y);
    await g.frames(4);
    p = g.at(1.3, -2.6);
    await page.touchscreen.touchMove(p.x, p.y);
    await g.frames(4);
    const begun = (await g.state()).ContorllerLevel.words;
    if ([...begun].length !== 2) fail("the drag sideways chose '" + begun + "', not two letters");
    await page.setViewport(upright);
    await g.frames(10);
    await box();
    await g.readView();
    if (g.view.zoom !== 1 && Math.abs(g.view.zoom - 1) > 0.01) fail("upright, the level is still seen closer");
    const after = (await g.state()).ContorllerLevel.words;
    if (after !== begun) fail("the turn lost the letters chosen sideways: '" + begun + "' became '" + after + "'");
    await page.touchscreen.touchEnd();
    await g.frames(30);
    await shot("upright-again");
    if ((await g.state()).ContorllerLevel.coin < before) fail("the turn cost coins");

    // Sideways again, the back button: the leave-level question opens in
    // the middle of the wide view, its answer a thumb wide; on the menu the
    // phone is asked to turn once more.
    await page.setViewport(sideways);
    await g.frames(10);
    await box();
    await g.readView();
    await page.goBack();
    await g.until("the back button in the level did not ask to leave it", async () => (await g.shown("exitLevel")) === 1, 300);
    await g.frames(40);
    await shot("leave-question");
    await g.tapObject("buttonYesExitLevel");
    await g.until("the answer did not reach the menu", async () => (await g.shown("pageSelectLevel")) === 1, 600);
    await g.until("the menu held sideways does not ask to turn the phone upright", turnShown, 120);
    await shot("menu-turn-again");
    console.log("landscape: the whole screen, the menu asks to turn, the board beside the tray, a level won by touch " +
                "sideways, a turn in the middle of a word, the back button's question answered sideways");
    passed = true;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
    if (!passed) console.error(log.slice(-40).join("\n"));
  }
}

main().catch((e) => {
  console.error("landscape.js: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
