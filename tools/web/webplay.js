// Plays a script in the browser build inside a headless chromium and prints
// what the game prints, as `mergeling --headless --script FILE` does:
//   node webplay.js --script FILE [--shots DIR] [--profile DIR] [game options]
// The build's folder is served on the loopback address only; the page gets
// the options and the script through its address (see web/page.js).
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { BUILD, launch, serve } = require("./browser");

const CWD = "/run";  // the game's working folder in the page: scripts and screenshots are relative to it

function fail(line, status) {
  process.stderr.write(line + "\n");
  process.exit(status);
}

function parse(argv) {
  const o = { script: null, shots: null, profile: null, game: [] };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length || argv[i + 1] === "") fail("error: " + a + " needs a value (see --help)", 2);
      return argv[++i];
    };
    if (a === "--script") o.script = value();
    else if (a === "--shots") o.shots = value();
    else if (a === "--profile") o.profile = value();
    else if (a === "--help") {
      process.stdout.write("usage: tools/webplay --script FILE [--shots DIR] [--profile DIR] [game options]\n");
      process.exit(0);
    } else o.game.push(a);
  }
  if (!o.script) fail("error: --script FILE is needed (see --help)", 2);
  if (o.script === "-") fail("error: --script - (standard input) is not served to the browser; name a file", 2);
  return o;
}

// The desktop's wording for a script that cannot be read.
function readScript(file) {
  const reasons = { ENOENT: "No such file or directory", EACCES: "Permission denied", EISDIR: "it is a directory" };
  try {
    if (fs.statSync(file).isDirectory()) throw Object.assign(new Error(), { code: "EISDIR" });
    return fs.readFileSync(file);
  } catch (e) {
    fail("error: cannot read script " + file + ": " + (reasons[e.code] || e.message), 2);
  }
}

// The page's storage belongs to its origin, port included: a kept profile
// keeps its port too (in the profile's folder), so a later run finds the game saved.
function portFile(profile) {
  return profile ? path.join(profile, "mergeling-port") : null;
}

async function main() {
  const o = parse(process.argv.slice(2));
  const script = readScript(o.script);
  if (!fs.existsSync(path.join(BUILD, "mergeling.wasm"))) fail("error: no web build in " + BUILD + " (tools/webbuild)", 1);
  const kept = portFile(o.profile);
  const port = kept && fs.existsSync(kept) ? Number(fs.readFileSync(kept, "utf8")) : 0;
  const server = await serve(port, { "/script": script }).catch((e) => fail("error: cannot serve the page on port " + port + ": " + e.message, 1));
  const profile = o.profile || fs.mkdtempSync(path.join(os.tmpdir(), "mergeling-webplay-"));
  if (kept) fs.writeFileSync(kept, String(server.address().port));
  const browser = await launch(profile);
  let status = 1;
  try {
    const page = await browser.newPage();
    // Always the build on disk: a kept profile's offline worker would play the one it kept.
    await page.setBypassServiceWorker(true);
    page.on("pageerror", (e) => process.stderr.write("error: page: " + e.message + "\n"));
    const query = new URLSearchParams();
    // Headless as on the desktop (same screen, clock and dumps), drawing only for screenshots.
    if (!o.game.includes("--headless")) query.append("arg", "--headless");
    for (const a of o.game) query.append("arg", a);
    query.set("script", "/script");
    query.set("scriptpath", o.script);
    query.set("cwd", CWD);
    await page.goto("http://127.0.0.1:" + server.address().port + "/index.html?" + query.toString(), { waitUntil: "load", timeout: 0 });
    // The script runs inside one call of the page: its lines come when it ends.
    for (;;) {
      const [lines, done] = await page.evaluate(() =>
        window.mergeling ? [window.mergeling.lines.splice(0), window.mergeling.status] : [[], undefined]);
      for (const [stream, text] of lines) (stream === "out" ? process.stdout : process.stderr).write(text + "\n");
      if (typeof done === "number") {  // (undefined comes over as null)
        status = done;
        break;
      }
      await new Promise((r) => setTimeout(r, 50));
    }
    if (o.shots) {
      const shots = await page.evaluate((cwd) => {
        const found = [];
        const walk = (dir) => {
          for (const name of FS.readdir(dir)) {
            if (name === "." || name === "..") continue;
            const full = dir + "/" + name;
            if (FS.isDir(FS.stat(full).mode)) walk(full);
            else if (name.endsWith(".png")) {
              let text = "";
              const bytes = FS.readFile(full);
              for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
              found.push([full.substring(cwd.length + 1), btoa(text)]);
            }
          }
        };
        walk(cwd);
        return found;
      }, CWD);
      for (const [name, data] of shots) {
        const out = path.join(o.shots, name);
        fs.mkdirSync(path.dirname(out), { recursive: true });
        fs.writeFileSync(out, Buffer.from(data, "base64"));
      }
    }
  } finally {
    await browser.close();
    server.close();
    if (!o.profile) fs.rmSync(profile, { recursive: true, force: true });
  }
  process.exit(status);
}

main().catch((e) => fail("error: " + e.message, 1));
