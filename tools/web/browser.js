// The headless chromium and the page's server shared by tools/webplay and the browser tests.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const puppeteer = require("puppeteer-core");

const BROWSER = process.env.MERGELING_CHROMIUM || "/usr/bin/chromium-headless-shell";
const BUILD = process.env.MERGELING_WEB_BUILD || path.join(__dirname, "..", "..", "build", "web");
const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// Serves the build's folder, and `extra` (address path -> bytes), on the
// loopback address only; port 0 takes a free one.
function serve(port, extra = {}) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    if (Object.prototype.hasOwnProperty.call(extra, url.pathname)) {
      res.writeHead(200, { "Content-Type": TYPES[path.extname(url.pathname)] || "text/plain" });
      return res.end(extra[url.pathname]);
    }
    const name = path.normalize(decodeURIComponent(url.pathname)).replace(/^\/+/, "") || "index.html";
    const file = path.join(BUILD, name);
    if (!file.startsWith(BUILD + path.sep) || !fs.existsSync(file)) {
      res.writeHead(404);
      return res.end();
    }
    res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

// WebGL 2 in software, nothing fetched from the network.
function launch(profile) {
  const args = [
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: BROWSER, headless: true, args, userDataDir: profile, protocolTimeout: 0 });
}

module.exports = { BUILD, launch, serve };
