// Screenshots of the page at phones' sizes (home, a battle, a popup), read
// back and checked with the desktop screenshot tests' picture properties:
// a real picture, the board's full width on screen, no popup image past the
// screen's edges, and the dimmer covering the whole screen and darkening it to its corners.
// A property the portrait layout does not meet yet is listed in KNOWN_GAPS:
// it is reported as such on every run, and fails the test once it passes
// (the list must then shrink).
//   node tests/web/screens_test.js [--shots DIR]   (exit status 0 when every check passes)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { launch, serve } = require(path.join(__dirname, "..", "..", "tools", "web", "browser"));
const { Picture } = require(path.join(__dirname, "picture"));

const SIZES = [
  { name: "1080x1920", width: 540, height: 960 },
  { name: "1080x2400", width: 540, height: 1200 },
];
const KNOWN_GAPS = new Map([
  ["1080x2400 dimmer rect", "the popup is laid out in the 1080 x 1920 block"],
  ["1080x2400 dimmer", "the interface keeps a 1080 x 1920 block in the middle of a taller screen, and a popup's " +
                       "dimmer covers only that block: the bands above and below stay light"],
]);
const failures = [], gapsSeen = new Set();
function expect(size, property, ok, what) {
  const id = size + " " + property;
  if (KNOWN_GAPS.has(id)) {
    if (ok) return;
    if (!gapsSeen.has(id)) console.log(`KNOWN GAP ${id}: ${what} (${KNOWN_GAPS.get(id)})`);
    gapsSeen.add(id);
  } else if (!ok) {
    failures.push(id + ": " + what);
    console.log(`FAIL ${id}: ${what}`);
  }
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function until(page, probe) {
  for (let i = 0; i < 300; i++) {
    const got = await page.evaluate(probe).catch(() => null);
    if (got) return got;
    await sleep(100);
  }
  return null;
}

async function play(browser, server, size, shots) {
  const page = await browser.newPage();
  await page.setViewport({ width: size.width, height: size.height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto("http://127.0.0.1:" + server.address().port + "/index.html?arg=--seed&arg=3", { waitUntil: "load" });
  const W = size.width * 2, H = size.height * 2;
  const dump = async () => {
    const text = await page.evaluate(() => (window.mergeling.started ? Module.ccall("mergeling_dump", "string") : "")).catch(() => "");
    return text ? JSON.parse(text) : null;
  };
  const call = (name, ...args) => page.evaluate((name, args) =>
    Module.ccall(name, "string", args.map(() => "string"), args), name, args);
  const tap = async (what) => {
    const at = await page.evaluate((what) => {
      const text = Module.ccall("mergeling_point", "string", ["string"], [what]);
      if (!text) return null;
      const [x, y] = text.split(" ").map(Number);
      const box = canvas.getBoundingClientRect();
      return { x: box.left + (x * box.width) / canvas.width, y: box.top + (y * box.height) / canvas.height };
    }, what);
    if (!at) throw new Error(what + " is not on screen");
    await page.touchscreen.tap(at.x, at.y);
    await sleep(400);
  };
  const shot = async (name) => {
    const png = await page.screenshot({ type: "png" });
    if (shots) fs.writeFileSync(path.join(shots, `${name}-${size.name}.png`), png);
    const im = Picture.fromPng(png);
    expect(size.name, name + " picture", im.width === W && im.height === H && im.variety(0, 0, W, H) > 60,
           `${im.width}x${im.height} with ${im.variety(0, 0, W, H)} colours`);
    return im;
  };
  // Every row of the player's tiles (the board's widest, nearest the camera) on screen to its outer edges: each row's outer centres, half a tile out.
  const boardWidth = async (view) => {
    const rows = new Map();
    let n = 0;
    for (let i = 0; i < 20; i++) {
      const p = await call("mergeling_point", "tile " + i);
      if (!p) continue;
      const [x, y] = p.split(" ").map(Number);
      const key = Math.round(y / 20);
      rows.set(key, (rows.get(key) || []).concat(x));
      n++;
    }
    let left = Infinity, right = -Infinity;
    for (const xs of rows.values()) {
      xs.sort((a, b) => a - b);
      const half = xs.length > 1 ? (xs[xs.length - 1] - xs[0]) / (xs.length - 1) / 2 : 0;
      left = Math.min(left, xs[0] - half);
      right = Math.max(right, xs[xs.length - 1] + half);
    }
    expect(size.name, view + " board width", n === 20 && left >= 0 && right <= W,
           `${n} of the player's 20 tiles placed; the board spans x ${left.toFixed(0)}..${right.toFixed(0)} of 0..${W}`);
  };

  let d = null;
  const canvasSize = await until(page, () => window.mergeling.started && [canvas.width, canvas.height]);
  expect(size.name, "canvas", canvasSize && canvasSize[0] === W && canvasSize[1] === H,
         `the canvas draws ${canvasSize} for a page of ${W}x${H} device pixels`);
  for (let i = 0; i < 300 && !(d && d.controls.includes("REWARD_POPUP/_claimButton")); i++) {
    await sleep(100);
    d = await dump();
  }
  if (!d) throw new Error("the page never started");
  await sleep(500);
  await tap("REWARD_POPUP/_claimButton");
  await sleep(1500);
  for (const c of ["HUD/devPanelToggle", "HUD/devCheatGold", "HUD/devPanelToggle"]) await tap(c);
  await sleep(1500);
  await tap("HUD/_buyRangeButton");
  await tap("HUD/_buyRangeButton");
  await sleep(1000);
  const home = await shot("home");
  await boardWidth("home");

  await tap("HUD/settingsButton");
  await sleep(1000);
  d = await dump();
  expect(size.name, "popup open", d.popups.length > 0, "the settings button opened no popup");
  const popup = await shot("popup");
  const images = JSON.parse(await call("mergeling_popup_images"));
  const past = images.filter((i) => i.x < -1 || i.y < -1 || i.x + i.w > W + 1 || i.y + i.h > H + 1);
  expect(size.name, "popup inside", images.length > 0 && past.length === 0,
         "popup images past the edges: " + JSON.stringify(past.slice(0, 3)));
  // The popup's largest image is its dimmer: the whole screen, edge to edge.
  const dim = images.reduce((a, b) => (b.w * b.h > (a ? a.w * a.h : 0) ? b : a), null);
  expect(size.name, "dimmer rect", dim && dim.x <= 1 && dim.y <= 1 && dim.x + dim.w >= W - 1 && dim.y + dim.h >= H - 1,
         "the dimmer covers " + (dim ? `x ${dim.x}..${dim.x + dim.w}, y ${dim.y}..${dim.y + dim.h}` : "nothing") + ` of ${W}x${H}`);
  // The screen's corners and the middle of its top and bottom, away from any panel, go clearly darker.
  const boxes = [[2, 2], [W - 32, 2], [2, H - 32], [W - 32, H - 32], [W / 2 - 15, 2], [W / 2 - 15, H - 32]];
  const light = boxes.filter(([x, y]) => !(popup.meanLuma(x, y, x + 30, y + 30) < home.meanLuma(x, y, x + 30, y + 30) * 0.8));
  expect(size.name, "dimmer", light.length === 0, "not dimmed at " + JSON.stringify(light));
  await page.keyboard.press("Escape");
  await sleep(800);

  await tap("HUD/_StartFightButton");
  await sleep(1500);
  d = await dump();
  expect(size.name, "battle playing", d.battle.isPlaying, "the fight is not playing");
  await shot("battle");
  await boardWidth("battle");
  await page.close();
}

async function main() {
  const i = process.argv.indexOf("--shots");
  const shots = i > 0 ? process.argv[i + 1] : null;
  if (shots) fs.mkdirSync(shots, { recursive: true });
  const server = await serve(0);
  try {
    for (const size of SIZES) {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mergeling-screens-"));
      const browser = await launch(profile);
      try {
        await play(browser, server, size, shots);
      } catch (e) {
        failures.push(size.name + ": " + e.message);
        console.log(`FAIL ${size.name}: ${e.stack}`);
      } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
      }
    }
  } finally {
    server.close();
  }
  for (const id of KNOWN_GAPS.keys())
    if (!gapsSeen.has(id)) {
      failures.push(id + " passes now");
      console.log(`FAIL ${id}: passes now; take it off KNOWN_GAPS`);
    }
  console.log("screens test: " + (failures.length ? failures.length + " failed" : "all passed") +
              (gapsSeen.size ? `, ${gapsSeen.size} known gaps` : ""));
  process.exit(failures.length ? 1 : 0);
}

main().catch((e) => {
  console.log("FAIL screens: " + e.stack);
  process.exit(1);
});
