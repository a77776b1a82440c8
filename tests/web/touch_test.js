// The page played as on a phone: real touch events on the canvas at a
// phone's size (CSS 540 x 960 at 2 device pixels each). One finger buys two
// monsters and drags one onto the other, and they merge; the page neither
// scrolls nor zooms, and its context menu is stopped; the back key (Escape)
// closes the top popup; a second tab is refused.
//   node tests/web/touch_test.js   (exit status 0 when every check passes)
"use strict";
const path = require("path");
const { launch, serve } = require(path.join(__dirname, "..", "..", "tools", "web", "browser"));
const os = require("os");
const fs = require("fs");

const failures = [];
function expect(ok, what) {
  if (!ok) {
    failures.push(what);
    console.log("FAIL touch: " + what);
  }
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  const server = await serve(0);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mergeling-touch-"));
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.goto("http://127.0.0.1:" + server.address().port + "/index.html?arg=--seed&arg=3", { waitUntil: "load" });
    const dump = async () => {
      const text = await page.evaluate(() => (window.Module && Module.ccall ? Module.ccall("mergeling_dump", "string") : ""));
      return text ? JSON.parse(text) : null;
    };
    // A point of the game (canvas pixels) in the page's CSS pixels, for the touch.
    const where = async (what) =>
      page.evaluate((what) => {
        const text = Module.ccall("mergeling_point", "string", ["string"], [what]);
        if (!text) return null;
        const [x, y] = text.split(" ").map(Number);
        const c = document.getElementById("canvas");
        const box = c.getBoundingClientRect();
        return { x: box.left + (x * box.width) / c.width, y: box.top + (y * box.height) / c.height };
      }, what);
    const tap = async (what) => {
      const p = await where(what);
      expect(p !== null, what + " is not on screen");
      if (p) await page.touchscreen.tap(p.x, p.y);
      await sleep(400);
    };

    // The first-time reward opens by itself; a touch claims it.
    let d = null;
    for (let i = 0; i < 200; i++) {
      d = await dump().catch(() => null);
      if (d && d.controls.includes("REWARD_POPUP/_claimButton")) break;
      await sleep(100);
    }
    const canvasSize = await page.evaluate(() => [canvas.width, canvas.height]);
    expect(canvasSize[0] === 1080 && canvasSize[1] === 1920, "the canvas is " + canvasSize + ", not the page at 2 pixels per point");
    await sleep(500);
    await tap("REWARD_POPUP/_claimButton");
    await sleep(1500);
    await tap("HUD/devPanelToggle");
    await tap("HUD/devCheatGold");
    await tap("HUD/devPanelToggle");
    await sleep(1500);
    await tap("HUD/_buyRangeButton");
    await sleep(800);
    d = await dump();
    const pair = d.tiles.slice(0, 20).map((f, i) => [f, i]).filter(([f]) => f === 0).map(([, i]) => i);
    expect(pair.length === 2, "not two monsters of the first form on the board: " + d.tiles.slice(0, 20));
    // One finger from one to the other, over a few frames.
    const from = await where("tile " + pair[0]), to = await where("tile " + pair[1]);
    await page.touchscreen.touchStart(from.x, from.y);
    for (let i = 1; i <= 10; i++) {
      await sleep(30);
      await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / 10, from.y + ((to.y - from.y) * i) / 10);
    }
    await page.touchscreen.touchEnd();
    await sleep(1000);
    d = await dump();
    expect(d.tiles[pair[0]] === -1 && d.tiles[pair[1]] === 1, "the drag did not merge: tiles " + d.tiles.slice(0, 20));

    const page_ = await page.evaluate(() => {
      const menu = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      document.getElementById("canvas").dispatchEvent(menu);
      return { scrollY: window.scrollY, scale: window.visualViewport.scale, menuStopped: menu.defaultPrevented };
    });
    expect(page_.scrollY === 0 && page_.scale === 1, "the page moved: " + JSON.stringify(page_));
    expect(page_.menuStopped, "the context menu was not stopped");

    // A popup, then the back key.
    await tap("HUD/settingsButton");
    await sleep(600);
    d = await dump();
    expect(d.popups.length > 0, "the settings button opened no popup");
    await page.keyboard.press("Escape");
    await sleep(800);
    d = await dump();
    expect(d.popups.length === 0, "Escape left the popups open: " + JSON.stringify(d.popups));

    // A second tab of the game is refused while the first plays.
    const second = await browser.newPage();
    await second.goto(page.url(), { waitUntil: "load" });
    let refused = null;
    for (let i = 0; i < 80 && refused === null; i++) {
      await sleep(100);
      refused = await second.evaluate(() => (typeof window.mergeling.status === "number" ? window.mergeling.lines : null));
    }
    expect(refused !== null && refused.some(([, text]) => text.includes("already open in another tab")),
           "a second tab was not refused: " + JSON.stringify(refused));
    await second.close();
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log("touch test: " + (failures.length ? failures.length + " failed" : "all passed"));
  process.exit(failures.length ? 1 : 0);
}

main().catch((e) => {
  console.log("FAIL touch: " + e.stack);
  process.exit(1);
});
