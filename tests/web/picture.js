// A screenshot read back for checks, as tests/support/Picture does for the
// desktop: RGB pixels of an 8-bit PNG (what chromium writes) and measures
// over boxes (pixels from the top left; parts outside are skipped).
"use strict";
const zlib = require("zlib");

function paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

class Picture {
  static fromPng(png) {
    let at = 8, width = 0, height = 0, type = 0;
    const data = [];
    while (at < png.length) {
      const length = png.readUInt32BE(at), kind = png.toString("latin1", at + 4, at + 8);
      const body = png.subarray(at + 8, at + 8 + length);
      if (kind === "IHDR") {
        width = body.readUInt32BE(0);
        height = body.readUInt32BE(4);
        type = body[9];
        if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0) throw new Error("not an 8-bit RGB(A) PNG");
      } else if (kind === "IDAT") data.push(body);
      at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const bpp = type === 6 ? 4 : 3, stride = width * bpp;
    const out = Buffer.alloc(width * height * 3);
    let prev = Buffer.alloc(stride);
    for (let y = 0; y < height; y++) {
      const filter = raw[y * (stride + 1)];
      const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
      for (let i = 0; i < stride; i++) {
        const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
        const add = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
        line[i] = (line[i] + add) & 255;
      }
      for (let x = 0; x < width; x++) line.copy(out, (y * width + x) * 3, x * bpp, x * bpp + 3);
      prev = line;
    }
    return new Picture(width, height, out);
  }

  constructor(width, height, rgb) {
    Object.assign(this, { width, height, rgb });
  }
  inside(x, y) {
    return x >= 0 && y >= 0 && x < this.width && y < this.height;
  }
  at(x, y) {
    const i = (y * this.width + x) * 3;
    return { r: this.rgb[i], g: this.rgb[i + 1], b: this.rgb[i + 2] };
  }
  // Distinct colours (coarsely binned) over a box: a flat fill has one or two.
  variety(x0, y0, x1, y1, step = 4) {
    const seen = new Set();
    for (let y = y0; y < y1; y += step)
      for (let x = x0; x < x1; x += step)
        if (this.inside(x, y)) {
          const c = this.at(x, y);
          seen.add(((c.r >> 4) << 8) | ((c.g >> 4) << 4) | (c.b >> 4));
        }
    return seen.size;
  }
  meanLuma(x0, y0, x1, y1) {
    let sum = 0, n = 0;
    for (let y = y0; y < y1; y++)
      for (let x = x0; x < x1; x++)
        if (this.inside(x, y)) {
          const c = this.at(x, y);
          sum += (c.r * 3 + c.g * 6 + c.b) / 10;
          n++;
        }
    return n ? sum / n : 0;
  }
}

module.exports = { Picture };
