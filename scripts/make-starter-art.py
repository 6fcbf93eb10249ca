#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the starter set new users find in their clip-art, texture and
background folders: small Windows metafiles (clip art, background art) and
bitmaps (textures), written into resources/starter/. Run it again after
changing a drawing; the files it writes are kept in the repository."""

import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "starter")


class Wmf:
    """A placeable metafile in logical units of 1/1440 inch (twips)."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.records = []
        self.objects = 0
        self.record(0x020B, 0, 0)  # SetWindowOrg(y, x)
        self.record(0x020C, height, width)  # SetWindowExt(y, x)
        self.record(0x0106, 2)  # SetPolyFillMode: winding

    def record(self, function, *words):
        packed = struct.pack("<%dH" % len(words), *(int(w) & 0xFFFF for w in words))
        self.records.append(struct.pack("<IH", 3 + len(words), function) + packed)

    @staticmethod
    def rgb(colour):
        r, g, b = colour
        return r | (g << 8), b  # COLORREF as two words: low (R, G), high (B, 0)

    def pen(self, colour, width=0, style=0):
        lo, hi = self.rgb(colour)
        self.record(0x02FA, style, width, 0, lo, hi)
        self.select_new()

    def no_pen(self):
        self.record(0x02FA, 5, 0, 0, 0, 0)
        self.select_new()

    def brush(self, colour):
        lo, hi = self.rgb(colour)
        self.record(0x02FC, 0, lo, hi, 0)
        self.select_new()

    def no_brush(self):
        self.record(0x02FC, 1, 0, 0, 0)
        self.select_new()

    def select_new(self):
        # Each object takes the next slot of the table and is selected at once; none is freed, the files are small.
        slot = self.objects
        self.objects += 1
        self.record(0x012D, slot)

    def polygon(self, points):
        words = [len(points)]
        for x, y in points:
            words += [int(round(x)), int(round(y))]
        self.record(0x0324, *words)

    def polyline(self, points):
        words = [len(points)]
        for x, y in points:
            words += [int(round(x)), int(round(y))]
        self.record(0x0325, *words)

    def ellipse(self, l, t, r, b):
        self.record(0x0418, int(b), int(r), int(t), int(l))

    def rectangle(self, l, t, r, b):
        self.record(0x041B, int(b), int(r), int(t), int(l))

    def round_rect(self, l, t, r, b, w, h):
        self.record(0x061C, int(h), int(w), int(b), int(r), int(t), int(l))

    def save(self, name):
        self.record(0x0000)
        body = b"".join(self.records)
        max_record = max(len(r) for r in self.records) // 2
        size = (18 + len(body)) // 2
        header = struct.pack("<HHHIHIH", 1, 9, 0x0300, size, self.objects, max_record, 0)
        words = [0xCDD7, 0x9AC6, 0, 0, 0, self.width, self.height, 1440, 0, 0]
        checksum = 0
        for w in words:
            checksum ^= w
        placeable = struct.pack("<IHhhhhHIH", 0x9AC6CDD7, 0, 0, 0, self.width, self.height, 1440, 0, checksum)
        path = os.path.join(OUT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(placeable + header + body)


def circle(cx, cy, r, steps=48, start=0.0, end=2 * math.pi):
    return [(cx + r * math.cos(start + (end - start) * i / steps), cy + r * math.sin(start + (end - start) * i / steps))
            for i in range(steps + 1)]


INK = (30, 50, 90)
ACCENT = (40, 120, 200)


def phone():
    w = Wmf(1440, 1440)
    w.no_pen()
    w.brush(INK)
    # A handset: two ear pieces joined by a curved grip.
    outer = circle(720, 760, 560, 40, math.pi * 1.05, math.pi * 1.95)
    inner = circle(720, 760, 360, 40, math.pi * 1.95, math.pi * 1.05)
    w.polygon(outer + inner)
    w.round_rect(80, 560, 440, 900, 120, 120)
    w.round_rect(1000, 560, 1360, 900, 120, 120)
    w.save("clipart/phone.wmf")


def envelope():
    w = Wmf(1440, 1000)
    w.pen(INK, 60)
    w.brush((245, 245, 240))
    w.rectangle(60, 60, 1380, 940)
    w.no_brush()
    w.polyline([(60, 60), (720, 560), (1380, 60)])
    w.polyline([(60, 940), (560, 440)])
    w.polyline([(1380, 940), (880, 440)])
    w.save("clipart/envelope.wmf")


def globe():
    w = Wmf(1440, 1440)
    w.pen(INK, 50)
    w.brush((200, 225, 245))
    w.ellipse(80, 80, 1360, 1360)
    w.no_brush()
    w.ellipse(420, 80, 1020, 1360)
    w.polyline([(720, 80), (720, 1360)])
    w.polyline([(80, 720), (1360, 720)])
    w.polyline(circle(720, -560, 1500, 24, math.pi * 0.33, math.pi * 0.67))
    w.polyline(circle(720, 2000, 1500, 24, math.pi * 1.33, math.pi * 1.67))
    w.save("clipart/globe.wmf")


def map_pin():
    w = Wmf(1000, 1440)
    w.no_pen()
    w.brush((200, 40, 40))
    head = circle(500, 500, 440, 40, math.pi * 0.8, math.pi * 2.2)
    w.polygon(head + [(500, 1400)])
    w.brush((255, 255, 255))
    w.ellipse(320, 320, 680, 680)
    w.save("clipart/map-pin.wmf")


def rules():
    w = Wmf(4320, 240)
    w.no_pen()
    w.brush(INK)
    w.rectangle(0, 100, 4320, 140)
    w.save("clipart/rule-thin.wmf")
    w = Wmf(4320, 360)
    w.no_pen()
    w.brush(ACCENT)
    w.polygon([(0, 180), (2160, 60), (4320, 180), (2160, 300)])
    w.brush(INK)
    w.ellipse(2040, 60, 2280, 300)
    w.save("clipart/rule-diamond.wmf")


def corners():
    w = Wmf(1440, 1440)
    w.pen(INK, 60)
    w.no_brush()
    w.polyline([(80, 1360), (80, 80), (1360, 80)])
    w.polyline([(240, 1100), (240, 240), (1100, 240)])
    w.brush(ACCENT)
    w.ellipse(40, 40, 200, 200)
    w.save("clipart/corner-lines.wmf")
    w = Wmf(1440, 1440)
    w.no_pen()
    w.brush(ACCENT)
    for i in range(5):
        a = math.pi / 2 * i / 4
        cx, cy = 140 + 1000 * (1 - math.cos(a)), 140 + 1000 * (1 - math.sin(a))
        w.ellipse(cx - 70, cy - 70, cx + 70, cy + 70)
    w.brush(INK)
    w.polygon([(0, 0), (600, 0), (0, 600)])
    w.save("clipart/corner-leaf.wmf")


def backgrounds():
    # Card sized (3.5 x 2 inches): a wave along the bottom, and a band down the left side.
    w = Wmf(5040, 2880)
    w.no_pen()
    w.brush((225, 238, 250))
    w.polygon([(0, 2880)] + [(x, 2100 + 260 * math.sin(x / 5040 * 2 * math.pi)) for x in range(0, 5041, 210)] +
              [(5040, 2880)])
    w.brush((120, 170, 220))
    w.polygon([(0, 2880)] + [(x, 2450 + 180 * math.sin(x / 5040 * 2 * math.pi + 1.2)) for x in range(0, 5041, 210)] +
              [(5040, 2880)])
    w.save("backgrounds/wave.wmf")
    w = Wmf(5040, 2880)
    w.no_pen()
    w.brush((40, 70, 110))
    w.rectangle(0, 0, 560, 2880)
    w.brush((210, 160, 60))
    w.rectangle(560, 0, 640, 2880)
    w.save("backgrounds/side-band.wmf")


def bitmap(name, size, pixel):
    width, height = size
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):  # bottom row first
        row = b"".join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(width)))
        rows.append(row + b"\0" * (stride - width * 3))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(header + info + data)


def textures():
    def linen(x, y):
        v = 232 + (6 if (x * 7 + y * 3) % 5 == 0 else 0) - (8 if x % 4 == 0 else 0) - (6 if y % 4 == 0 else 0)
        return v, v - 4, v - 12

    def dots(x, y):
        return (200, 215, 235) if (x % 8 - 3) ** 2 + (y % 8 - 3) ** 2 <= 2 else (240, 244, 250)

    def diagonal(x, y):
        return (180, 200, 180) if (x + y) % 8 < 2 else (236, 242, 236)

    def granite(x, y):
        n = (x * 73856093 ^ y * 19349663) & 0xFF
        v = 170 + n % 60
        return v, v, v + 8 if v < 247 else v

    bitmap("textures/linen.bmp", (32, 32), linen)
    bitmap("textures/dots.bmp", (32, 32), dots)
    bitmap("textures/diagonal.bmp", (32, 32), diagonal)
    bitmap("textures/granite.bmp", (32, 32), granite)


if __name__ == "__main__":
    phone()
    envelope()
    globe()
    map_pin()
    rules()
    corners()
    backgrounds()
    textures()
