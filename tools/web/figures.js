// The browser build's figures (a benchmark, not a test): what a first visit
// transfers, how long a phone-sized page takes from navigation to its first
// drawn home frame (first visit, then from the offline worker's cache), and
// milliseconds per frame of the 40-unit battle view in the browser against
// the desktop window's render_bench in the same run.
//   node tools/web/figures.js [--desktop-bench PATH] [--runs N]   (tools/webfigures)
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { BUILD, launch, serve } = require("./browser");

const FILES = ["index.html", "page.js", "mergeling.js", "mergeling.wasm", "mergeling.data",
               "manifest.webmanifest", "icon-192.png", "icon-512.png", "sw.js"];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function options(argv) {
  const o = { bench: null, runs: 3 };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === "--desktop-bench") o.bench = argv[++i];
    else if (argv[i] === "--runs") o.runs = Number(argv[++i]);
    else throw new Error("unknown option " + argv[i]);
  }
  return o;
}

function transfer() {
  console.log("first visit, bytes (gzip -9 as a server would send them):");
  let raw = 0, packed = 0;
  for (const f of FILES) {
    const bytes = fs.readFileSync(path.join(BUILD, f));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    packed += gz;
    console.log(`  ${f.padEnd(22)} ${String(bytes.length).padStart(9)}  gzip ${String(gz).padStart(9)}`);
  }
  console.log(`  ${"total".padEnd(22)} ${String(raw).padStart(9)}  gzip ${String(packed).padStart(9)} (${(packed / 1048576).toFixed(2)} MiB)`);
}

// Each animation frame looks for the board; the frame after it is found has
// drawn it. The time is from the navigation's start (the page's time origin).
function watchHome() {
  window.figures = {};
  let seen = false;
  const look = () => requestAnimationFrame(() => {
    if (seen) {
      window.figures.home = performance.now();
      return;
    }
    try {
      seen = !!(window.mergeling && window.mergeling.started && Module.ccall("mergeling_point", "string", ["string"], ["tile 0"]));
    } catch (e) {}
    look();
  });
  look();
}

async function homeTime(page, address) {
  await page.evaluateOnNewDocument(watchHome);
  await page.goto(address, { waitUntil: "load" });
  for (let i = 0; i < 600; i++) {
    const t = await page.evaluate(() => window.figures && window.figures.home);
    if (t) return t;
    await sleep(50);
  }
  throw new Error("the home board was never drawn");
}

async function firstFrames(server, runs) {
  const address = "http://127.0.0.1:" + server.address().port + "/index.html";
  const first = [], again = [];
  for (let run = 0; run < runs; run++) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mergeling-figures-"));
    const browser = await launch(profile);
    try {
      for (const times of [first, again]) {
        const page = await browser.newPage();
        await page.setViewport({ width: 540, height: 1200, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
        times.push(await homeTime(page, address));
        if (times === first)  // the worker keeps the build before the second visit
          await page.waitForFunction(async () => (await caches.keys()).length === 1 &&
                                     (await (await caches.open((await caches.keys())[0])).keys()).length === 8, { timeout: 60000 });
        await page.close();
      }
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
  const list = (a) => a.map((t) => t.toFixed(0)).join(", ");
  console.log("navigation to the first drawn home frame, 1080 x 2400 canvas (ms):");
  console.log(`  first visit            median ${median(first).toFixed(0)}  (runs: ${list(first)})`);
  console.log(`  from the worker cache  median ${median(again).toFixed(0)}  (runs: ${list(again)})`);
}

// The battle view of render_bench (its store: 20 units a side) in the page.
async function battle(server, items, width, height, ratio) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mergeling-figures-"));
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
    await page.evaluateOnNewDocument((items) => {
      if (localStorage.getItem("mergeling/KEY_PLAYER_DATA") === null)
        for (const [k, v] of Object.entries(items)) localStorage.setItem("mergeling/" + k, "s" + v);
    }, items);
    await page.goto("http://127.0.0.1:" + server.address().port + "/index.html?arg=--seed&arg=7", { waitUntil: "load" });
    const dump = () => page.evaluate(() => {
      const t = window.mergeling.started ? Module.ccall("mergeling_dump", "string") : "";
      return t ? JSON.parse(t) : null;
    }).catch(() => null);
    const tap = async (what) => {
      const at = await page.evaluate((what) => {
        const t = Module.ccall("mergeling_point", "string", ["string"], [what]);
        if (!t) return null;
        const [x, y] = t.split(" ").map(Number);
        return { x: x / devicePixelRatio, y: y / devicePixelRatio };
      }, what);
      if (at) await page.touchscreen.tap(at.x, at.y);
      return at !== null;
    };
    let d = null;
    for (let i = 0; i < 300; i++) {
      d = await dump();
      if (d && d.battle.isPlaying) break;
      if (d && d.tiles.length === 40) {
        const close = d.controls.find((c) => /(_claimButton|_closeButton|CloseButton)$/.test(c));
        if (d.popups.length && close) await tap(close);
        else if (!d.popups.length) await tap("HUD/_StartFightButton");
      }
      await sleep(300);
    }
    if (!d || !d.battle.isPlaying) throw new Error("the battle never started: " + JSON.stringify(d && d.popups));
    await sleep(1500);  // into the fight: units walking and striking
    const units = d.teams[0].length + d.teams[1].length;
    const ms = await page.evaluate(() => Module.ccall("mergeling_frames", "number", ["number"], [300]));
    return { ms, units, size: `${width * ratio} x ${height * ratio}` };
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const o = options(process.argv.slice(2));
  transfer();
  const server = await serve(0);
  try {
    await firstFrames(server, o.runs);
    if (!o.bench) {
      console.log("battle view: no desktop render_bench given (--desktop-bench PATH)");
      return;
    }
    const items = JSON.parse(execFileSync(o.bench, ["--print-store"], { encoding: "utf8" }));
    const desktop = execFileSync("xvfb-run", ["-a", "-s", "-screen 0 1280x1024x24", o.bench, "--frames=300"], { encoding: "utf8" });
    const whole = /whole frame\s+([\d.]+) ms/.exec(desktop);
    console.log("battle view, 40 units, ms per frame (tick + draw + finish), software GL both:");
    console.log(`  desktop window 540 x 960    ${whole ? whole[1] : "?"}  (render_bench --frames=300)`);
    for (const [w, h, r] of [[540, 960, 1], [540, 960, 2]]) {
      const b = await battle(server, items, w, h, r);
      console.log(`  browser ${b.size.padEnd(18)} ${b.ms.toFixed(3)}  (${b.units} units on the field at the start)`);
    }
  } finally {
    server.close();
  }
}

main().catch((e) => {
  console.error("error: " + e.message);
  process.exit(1);
});
