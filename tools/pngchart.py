"""A small line chart written as PNG with the standard library alone (the
tools run on a bare Debian with python3 and nothing else)."""
import struct
import zlib

# 3x5 glyphs for axis numbers and short labels.
GLYPHS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111", ".": "000000000000010", "K": "101110100110101",
    "M": "101111111101101", "B": "110101110101110", "h": "100100111101101", "L": "100100100100111",
    "e": "000111111100111", "v": "000101101101010", "l": "110010010010111", "C": "111100100100111",
    "o": "000111101101111", "i": "010000010010010", "n": "000110101101101", "s": "000111110011111",
    " ": "000000000000000", "g": "111101111001111", "a": "000011101101111", "m": "000111111101101",
    "t": "010111010010011", "r": "000111100100100", "d": "001001111101111", "u": "000101101101111",
    "y": "101101111001111", "c": "000111100100111", "w": "000101101111111", "p": "000111101111100", "k": "100101110101101", "(": "010100100100010", ")": "010001001001010",
}


class Canvas:
    def __init__(self, width, height, background=(255, 255, 255)):
        self.w, self.h = width, height
        self.px = bytearray(bytes(background) * (width * height))

    def dot(self, x, y, colour, size=1):
        for dy in range(size):
            for dx in range(size):
                xx, yy = int(x) + dx, int(y) + dy
                if 0 <= xx < self.w and 0 <= yy < self.h:
                    i = (yy * self.w + xx) * 3
                    self.px[i:i + 3] = bytes(colour)

    def line(self, x0, y0, x1, y1, colour, size=2):
        steps = int(max(abs(x1 - x0), abs(y1 - y0), 1))
        for s in range(steps + 1):
            t = s / steps
            self.dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, colour, size)

    def text(self, x, y, text, colour=(60, 60, 60), scale=2):
        for ch in text:
            glyph = GLYPHS.get(ch, GLYPHS[" "])
            for i, bit in enumerate(glyph):
                if bit == "1":
                    self.dot(x + (i % 3) * scale, y + (i // 3) * scale, colour, scale)
            x += 4 * scale

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


def short(v):
    if abs(v) >= 1e12:  # past a thousand billions, a power of ten reads better
        return ("%.1e" % v).replace("e+", "e").replace(".0e", "e")
    for limit, suffix in ((1e9, "B"), (1e6, "M"), (1e3, "K")):
        if abs(v) >= limit:
            return ("%.1f" % (v / limit)).rstrip("0").rstrip(".") + suffix
    return str(int(v))


PALETTE = [(220, 70, 60), (60, 120, 220), (60, 170, 90), (230, 150, 40), (150, 80, 200), (90, 90, 90)]


def chart(path, series, x_label="h", panels=("level", "coins"), log_panels=("coins",)):
    """series: {name: [(hours, {panel: value})...]}; one panel per measure,
    one line per series (a seed), hours along the bottom. Panels in
    `log_panels` use a logarithmic scale (coins span many powers of ten)."""
    import math
    w, ph, margin = 900, 260, 70
    canvas = Canvas(w, ph * len(panels) + 40)
    xmax = max((p[0] for pts in series.values() for p in pts), default=1) or 1
    for k, panel in enumerate(panels):
        top = 20 + k * ph
        log = panel in log_panels

        def scaled(v):
            return math.log10(max(v, 0) + 1) if log else v

        values = [scaled(p[1][panel]) for pts in series.values() for p in pts]
        ymax = max(values, default=1) or 1
        if log:
            ymax = math.ceil(ymax)
        x0, y0, x1, y1 = margin, top + ph - 40, w - 20, top + 24
        canvas.line(x0, y0, x1, y0, (120, 120, 120), 1)
        canvas.line(x0, y0, x0, y1, (120, 120, 120), 1)
        canvas.text(x0 + 8, top + 4, panel + (" (log)" if log else ""), (30, 30, 30))
        marks = int(ymax) if log and ymax <= 16 else 4
        for i in range(marks + 1):
            if log and marks > 8 and i % 2:
                continue
            v = ymax * i / marks
            y = y0 - (y0 - y1) * i / marks
            canvas.line(x0 - 4, y, x0, y, (120, 120, 120), 1)
            canvas.text(8, y - 4, short(10 ** v if log else v))
        ticks = max(1, int(xmax) // 12 + 1)
        for hour in range(0, int(xmax) + 1, ticks):
            x = x0 + (x1 - x0) * hour / xmax
            canvas.line(x, y0, x, y0 + 4, (120, 120, 120), 1)
            canvas.text(x - 4, y0 + 8, "%d%s" % (hour, x_label))
        for n, (name, pts) in enumerate(sorted(series.items())):
            colour = PALETTE[n % len(PALETTE)]
            last = None
            for hours, vals in pts:
                pt = (x0 + (x1 - x0) * hours / xmax, y0 - (y0 - y1) * scaled(vals[panel]) / ymax)
                if last:
                    canvas.line(last[0], last[1], pt[0], pt[1], colour)
                last = pt
            if k == 0:
                canvas.text(x1 - 100, top + 4 + 16 * n, "seed " + str(name), colour)
    canvas.save(path)
