// The page's phone life in a headless chromium: going hidden or away saves
// the game there and then (the presence time the offline earnings count
// from, written before any further frame); the offline worker keeps the
// build, so a second visit plays with the server gone; and a new build is
// picked up at the start after the one that finds it.
//   node tests/web/phone_test.js   (exit status 0 when every check passes)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { BUILD, launch, serve } = require(path.join(__dirname, "..", "..", "tools", "web", "browser"));

const failures = [];
function expect(ok, what) {
  if (!ok) {
    failures.push(what);
    console.log("FAIL phone: " + what);
  }
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls `probe` on the page until it gives something truthy; null after `ms`.
async function until(page, probe, ms, arg) {
  for (let waited = 0; waited < ms; waited += 100) {
    const got = await page.evaluate(probe, arg).catch(() => null);
    if (got) return got;
    await sleep(100);
  }
  return null;
}

const homeBoard = () => {
  if (!window.Module || !Module.ccall || !window.mergeling.started) return null;
  const text = Module.ccall("mergeling_dump", "string");
  const d = text ? JSON.parse(text) : null;
  return d && d.tiles && d.tiles.length === 40 ? { build: window.mergelingBuild || "first" } : null;
};

// Every file of the build in the worker's cache, under the build's id.
const kept = async (id) => {
  const names = await caches.keys();
  if (names.length !== 1 || names[0] !== "mergeling-" + id) return null;
  return (await (await caches.open(names[0])).keys()).length === 8;
};

// The presence time, then the page hidden (or left) in the same turn: the
// save is there before any frame could run.
const leave = (how) => {
  const key = "mergeling/key_Offline_Reward";
  const before = localStorage.getItem(key);
  const second = new Date().getUTCSeconds();
  while (new Date().getUTCSeconds() === second) {}  // a new second, for a new time
  if (how === "hidden") {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  } else {
    window.dispatchEvent(new PageTransitionEvent("pagehide", { persisted: false }));
  }
  const now = new Date();
  const pad = (n) => String(n).padStart(2, "0");
  const expected = `s${pad(now.getUTCMonth() + 1)}/${pad(now.getUTCDate())}/${now.getUTCFullYear()} ` +
                   `${pad(now.getUTCHours())}:${pad(now.getUTCMinutes())}:${pad(now.getUTCSeconds())}`;
  return { before, after: localStorage.getItem(key), expected, profile: localStorage.getItem("mergeling/KEY_PLAYER_DATA") !== null };
};

async function main() {
  const id = fs.readFileSync(path.join(BUILD, "build-id"), "utf8").trim();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mergeling-phone-"));
  let server = await serve(0);
  const port = server.address().port;
  const address = "http://127.0.0.1:" + port + "/index.html?arg=--seed&arg=3";
  const browser = await launch(profile);
  const stop = (s) => {
    s.closeAllConnections();
    return new Promise((r) => s.close(r));
  };
  try {
    let page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.goto(address, { waitUntil: "load" });
    expect(await until(page, homeBoard, 30000), "the first visit never reached the home board");
    expect((await page.evaluate(() => window.mergeling.worker)) === "registered", "the offline worker was not registered");
    expect(await until(page, kept, 30000, id), "the worker's cache does not hold the build " + id);

    for (const how of ["hidden", "pagehide"]) {
      const r = await page.evaluate(leave, how);
      expect(r.after === r.expected && r.after !== r.before,
             `${how}: the presence time is ${r.after}, before ${r.before}, not now (${r.expected})`);
      expect(r.profile, how + ": no profile in the store");
    }
    await page.close();

    // The server gone: the second visit plays from the worker's cache.
    await stop(server);
    page = await browser.newPage();
    await page.goto(address, { waitUntil: "load" }).catch((e) => expect(false, "offline: the page did not load: " + e.message));
    expect(await until(page, homeBoard, 30000), "offline: the second visit never reached the home board");
    await page.close();

    // A new build on the server: found at the next start, played at the one after.
    const sw = fs.readFileSync(path.join(BUILD, "sw.js"), "utf8").replace(id, "next");
    const pageJs = fs.readFileSync(path.join(BUILD, "page.js"), "utf8") + '\nwindow.mergelingBuild = "next";\n';
    server = await serve(port, { "/sw.js": sw, "/page.js": pageJs });
    page = await browser.newPage();
    await page.goto(address, { waitUntil: "load" });
    const found = await until(page, homeBoard, 30000);
    expect(found && found.build === "first", "the start that finds a new build did not keep playing the kept one: " + JSON.stringify(found));
    expect(await until(page, kept, 30000, "next"), "the new build did not replace the kept one in the worker's cache");
    await page.close();
    page = await browser.newPage();
    await page.goto(address, { waitUntil: "load" });
    const next = await until(page, homeBoard, 30000);
    expect(next && next.build === "next", "the start after did not play the new build: " + JSON.stringify(next));
  } finally {
    await browser.close();
    await stop(server).catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log("phone test: " + (failures.length ? failures.length + " failed" : "all passed"));
  process.exit(failures.length ? 1 : 0);
}

main().catch((e) => {
  console.log("FAIL phone: " + e.stack);
  process.exit(1);
});
