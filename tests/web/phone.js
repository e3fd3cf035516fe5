// The browser game as a phone keeps it, in Debian's headless Chromium at a
// phone's size, by touch:
//  - one game per browser profile: a second tab says the game is open
//    elsewhere and offers to play here; taking over stops the first tab,
//    which says so and never writes again, so closing the tabs in either
//    order leaves the newest progress;
//  - the back button does what the back key does: the close-game question
//    on the menu, the leave-level question in a level;
//  - a sign-in field tapped gives the focus to a text box the phone's
//    keyboard types into, and what is typed there reaches the field;
//  - a progress code shown in one browser profile, typed in a fresh one,
//    gives the same level and coins;
//  - the page asks to keep its storage, buzzes on a found word (with the
//    sound on) and asks to keep the screen on in a level;
//  - held sideways on the menu (the upright column), a phone is asked to
//    turn upright, and told that levels play sideways too unless it is too
//    small for the sideways level (landscape.js plays one sideways).
//
//   node phone.js WEB_DIR [SHOT_DIR]
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const {serve, launch, fail, gameOn} = require("./lib.js");

const webDir = process.argv[2];
const shotDir = process.argv[3] || "";
if (!webDir || !fs.existsSync(path.join(webDir, "index.html"))) {
  console.error("phone.js: no browser build at '" + webDir + "' (build it with bash scripts/web.sh)");
  process.exit(2);
}

const phone = {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

// What the page asks of the phone, counted (the headless browser has no
// vibrator and keeps no screen on).
function watchPhoneCalls() {
  window.buzzes = 0;
  window.wakeRequests = 0;
  navigator.vibrate = () => { ++window.buzzes; return true; };
  const fakeLock = {release: () => Promise.resolve(), addEventListener: () => {}};
  Object.defineProperty(navigator, "wakeLock", {
    value: {request: () => { ++window.wakeRequests; return Promise.resolve(fakeLock); }},
  });
}

async function main() {
  const server = await serve(webDir);
  const base = "http://127.0.0.1:" + server.address().port + "/";
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "timask-phone-"));
  const browser = await launch(profile);
  const log = [];
  let step = 0;
  const shot = async (page, name) => {
    step += 1;
    if (shotDir) {
      fs.mkdirSync(shotDir, {recursive: true});
      await page.screenshot({path: path.join(shotDir, "phone-" + String(step).padStart(2, "0") + "-" + name + ".png")});
    }
  };
  const newTab = async () => {
    const page = await browser.newPage();
    page.on("console", (m) => log.push(m.text()));
    page.on("pageerror", (e) => log.push("page error: " + e.message));
    await page.evaluateOnNewDocument(watchPhoneCalls);
    await page.setViewport(phone);
    return page;
  };
  let passed = false;
  const coverShown = (page, id) => page.evaluate((i) => getComputedStyle(document.getElementById(i)).display !== "none", id);
  try {
    // --- Tab A: a new player on the menu.
    const tabA = await newTab();
    const a = gameOn(tabA, base);
    await a.load("?seed=7&clock=2026-12-24T10:00:00");
    await a.until("tab A's menu did not show", async () => (await a.shown("pageSelectLevel")) === 1);
    if (await coverShown(tabA, "elsewhere")) fail("the first tab says the game is open elsewhere");

    // --- Tab B: the game is open elsewhere; it offers to play here.
    const tabB = await newTab();
    await tabB.goto(base + "?seed=8&clock=2026-12-24T10:01:00", {waitUntil: "load"});
    await tabB.waitForFunction(() => getComputedStyle(document.getElementById("elsewhere")).display !== "none", {timeout: 30000});
    if (await tabB.evaluate(() => Module.firstFrameMs !== undefined)) fail("the second tab started a game of its own");
    await shot(tabB, "open-elsewhere");
    await tabB.tap("#playHere");
    const b = gameOn(tabB, base);
    await b.started();
    await tabA.waitForFunction(() => getComputedStyle(document.getElementById("handedOver")).display !== "none", {timeout: 30000});
    await shot(tabA, "handed-over");
    // Tab B plays: the wheel, the first level won; a buzz on a found word.
    await b.winFirstLevel();
    if ((await tabB.evaluate(() => window.buzzes)) < 2) fail("no buzz came with the found words");
    const won = (await b.state()).ContorllerLevel;
    if (won.levelNumber !== 1) fail("tab B is on level " + won.levelNumber + ", not 2");
    // Closing B first, then A: A stopped when B took over and writes
    // nothing more, so B's progress stands.
    await tabB.close();
    await tabA.close();

    // --- A new tab finds B's progress.
    const tabC = await newTab();
    const c = gameOn(tabC, base);
    await c.load("?seed=9&clock=2026-12-24T10:10:00");
    await c.until("tab C's menu did not show", async () => (await c.shown("pageSelectLevel")) === 1);
    const back = (await c.state()).ContorllerLevel;
    if (back.levelNumber !== 1 || back.coin !== won.coin)
      fail("the newest progress did not stand: level " + (back.levelNumber + 1) + " with " + back.coin +
           " coins, where tab B left level 2 with " + won.coin);
    if ((await tabC.evaluate(() => Module.storageKept)) === undefined) fail("the page never asked to keep its storage");

    // --- The back button: the close-game question on the menu ...
    await tabC.goBack();
    await c.until("the back button on the menu did not ask to close the game",
                  async () => (await c.shown("panleCloseGame")) === 1, 300);
    if (!tabC.url().startsWith(base)) fail("the back button left the game for " + tabC.url());
    await c.frames(40);
    await shot(tabC, "back-on-menu");
    await c.tapObject("buttonNoCloseGame");
    await c.until("the close-game question did not go", async () => (await c.shown("panleCloseGame")) === 0, 300);
    // ... and the leave-level question in a level, where the screen is kept on.
    await c.tapObject("buttonLevel");
    await c.until("the level did not open", async () => (await c.shown("pageGameLevel")) === 1, 600);
    await c.until("the page did not ask to keep the screen on in a level",
                  async () => (await tabC.evaluate(() => window.wakeRequests)) > 0, 600);
    await c.frames(30);
    await tabC.goBack();
    await c.until("the back button in a level did not ask to leave it", async () => (await c.shown("exitLevel")) === 1, 300);
    await c.frames(40);
    await shot(tabC, "back-in-level");
    await c.tapObject("buttonYesExitLevel");
    await c.until("the leave-level answer did not reach the menu", async () => (await c.shown("pageSelectLevel")) === 1, 600);

    // --- A sign-in field: the phone's keyboard types into it.
    await c.frames(30);
    await c.tapObject("buttonSignIn");
    await c.until("the sign-in page did not open", async () => (await c.shown("usernameInput")) === 1, 600);
    await c.frames(30);
    await c.tapObject("usernameInput");
    await c.frames(10);
    const focused = await tabC.evaluate(() => document.activeElement && document.activeElement.id);
    if (focused !== "keyboard") fail("a tapped sign-in field left the focus on '" + focused + "', not the text box");
    await tabC.keyboard.type("sara");
    await tabC.keyboard.press("Backspace");
    await c.frames(10);
    const username = (await c.state()).LoginManager.username;
    if (username !== "sar") fail("typing on the phone's keyboard gave the field \"" + username + "\", not \"sar\"");
    await shot(tabC, "typed");
    await c.tapObject("buttonBackSignIn");
    await c.until("the sign-in page did not close", async () => (await c.shown("usernameInput")) === 0, 600);

    // --- Progress moves: a code from this profile, typed into a fresh one.
    await c.frames(30);
    await c.tapObject("buttonTransfer");
    await c.until("the transfer page did not open", async () => (await c.shown("buttonExportCode")) === 1, 600);
    await c.frames(20);
    await c.tapObject("buttonExportCode");
    await c.until("no code was shown", async () => ((await c.state()).ButtonSetting.transfer || {}).code, 600);
    const code = (await c.state()).ButtonSetting.transfer.code;
    const left = (await c.state()).ContorllerLevel;
    await shot(tabC, "export-code");
    await tabC.close();

    const freshProfile = fs.mkdtempSync(path.join(os.tmpdir(), "timask-phone-fresh-"));
    const fresh = await launch(freshProfile);
    try {
      const tabF = await fresh.newPage();
      tabF.on("console", (m) => log.push("fresh: " + m.text()));
      await tabF.setViewport(phone);
      const f = gameOn(tabF, base);
      await f.load("?seed=11&clock=2026-12-24T11:00:00");
      await f.until("the fresh profile's wheel did not open", async () => (await f.shown("panleWheelOfLuck")) === 1);
      await f.frames(90);
      await f.tap(0, -2.604);
      await f.until("the fresh profile's wheel did not close", async () => (await f.shown("panleWheelOfLuck")) === 0, 2400);
      await f.frames(30);
      await f.tapObject("buttonTransfer");
      await f.until("the fresh profile's transfer page did not open", async () => (await f.shown("buttonImportCode")) === 1, 600);
      await f.frames(20);
      await f.tapObject("buttonImportCode");
      await f.until("the code field did not show", async () => (await f.shown("inputTransferCode")) === 1, 600);
      await f.frames(20);
      await f.tapObject("inputTransferCode");
      await f.frames(10);
      await tabF.keyboard.type(code);
      await f.frames(10);
      await f.tapObject("buttonCheckImport");
      await f.until("the import did not ask first", async () => (await f.shown("buttonYesImport")) === 1, 600);
      await f.frames(20);
      await shot(tabF, "import-question");
      await f.tapObject("buttonYesImport");
      await f.until("the imported progress did not come",
                    async () => {
                      const s = await f.state().catch(() => null);
                      return s && s.ContorllerLevel && s.ContorllerLevel.levelNumber === left.levelNumber &&
                             s.ContorllerLevel.coin === left.coin;
                    }, 1200);
    } finally {
      await fresh.close();
      fs.rmSync(freshProfile, {recursive: true, force: true});
    }

    // --- Sideways on the menu: its buttons would be under a thumb's size,
    // so the phone is asked to turn; one of today is told that the levels
    // play sideways, one too small for that is not.
    const tabD = await newTab();
    await tabD.setViewport({width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true});
    await tabD.goto(base + "?seed=10", {waitUntil: "load"});
    const roomyShown = () => tabD.evaluate(() => getComputedStyle(document.querySelector("#turn .roomy")).display !== "none");
    if (!(await coverShown(tabD, "turn"))) fail("a phone 844 x 390 held sideways on the menu is not asked to turn upright");
    if (!(await roomyShown())) fail("a phone 844 x 390 held sideways is not told that the levels play sideways");
    await shot(tabD, "menu-landscape");
    await tabD.setViewport({width: 640, height: 360, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true});
    if (!(await coverShown(tabD, "turn"))) fail("a phone 640 x 360 held sideways is not asked to turn upright");
    if (await roomyShown()) fail("a phone 640 x 360 held sideways is told that the levels play sideways");
    await shot(tabD, "small-landscape");
    await tabD.setViewport(phone);
    if (await coverShown(tabD, "turn")) fail("the turn-upright page stays on a phone held upright");
    console.log("phone: two tabs, the back button, the phone's keyboard, a progress code moved, storage, buzz, screen kept on, sideways");
    passed = true;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
    if (!passed) console.error(log.slice(-40).join("\n"));
  }
}

main().catch((e) => {
  console.error("phone.js: " + e.message);
  process.exitCode = 1;
});
