#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a gLabels 3 document holding the same objects as an Orvanel card.

    bench/glabels-document.py ORVANEL_BATCH CARD.orv OUT.glabels

The card's objects come from `orvanel-batch dump` (positions in pixels at 96
per inch, colours as Windows colour values); each becomes the gLabels object
of the same kind, place, size, colours and font, on the stock Orvanel prints
on by default: Avery 5371 business cards, 2 x 5 cards of 3.5 x 2 in on US
Letter. Bitmap pictures are taken from the card file itself and written as PNG
files beside the document. Font names are resolved through fontconfig first
(`fc-match`), as Qt resolves them, so that both programs draw with the same
face. Used by bench/peer-glabels.sh; only the object kinds of the benchmark
cards are known, any other stops the script with a message.
"""

import json
import os
import struct
import subprocess
import sys
from xml.sax.saxutils import escape, quoteattr

POINTS_PER_PIXEL = 72.0 / 96.0
IDENTITY = 'a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"'
TEMPLATE = """  <Template brand="Avery" part="5371" size="US-Letter" description="Business Cards">
    <Meta category="card"/>
    <Meta category="business-card"/>
    <Label-rectangle id="0" width="3.5in" height="2in" round="0pt" x_waste="0pt" y_waste="0pt">
      <Markup-margin size="0.0625in"/>
      <Layout nx="2" ny="5" x0="0.75in" y0="0.5in" dx="3.5in" dy="2in"/>
    </Label-rectangle>
  </Template>
"""
# Windows system colours the benchmark cards use, by their index (the low byte of 0x800000nn).
SYSTEM_COLOURS = {5: 0xFFFFFF, 8: 0x000000}


def fail(message):
    sys.exit("glabels-document.py: " + message)


def pt(pixels):
    return "%gpt" % (pixels * POINTS_PER_PIXEL)


def rgba(colour, alpha=0xFF):
    """A Windows colour value (0x00BBGGRR, or 0x800000nn for a system colour) as gLabels' 0xRRGGBBAA."""
    if colour & 0x80000000:
        rgb = SYSTEM_COLOURS.get(colour & 0xFF, 0x000000)
    else:
        rgb = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF)
    return "0x%06x%02x" % (rgb, alpha)


FAMILIES = {}


def font_family(name):
    cache = FAMILIES
    if name not in cache:
        try:
            found = subprocess.run(["fc-match", "-f", "%{family[0]}", name], capture_output=True, text=True)
            cache[name] = found.stdout.strip() or name
        except OSError:
            cache[name] = name
    return cache[name]


def bitmaps(card_bytes):
    """The complete BMP files stored in a card file, in file order."""
    found, at = [], 0
    while True:
        at = card_bytes.find(b"BM", at)
        if at < 0 or at + 26 > len(card_bytes):
            return found
        size = struct.unpack_from("<I", card_bytes, at + 2)[0]
        offset = struct.unpack_from("<I", card_bytes, at + 10)[0]
        if 54 <= offset < size <= len(card_bytes) - at and struct.unpack_from("<I", card_bytes, at + 14)[0] == 40:
            width, height = struct.unpack_from("<ii", card_bytes, at + 18)
            found.append((card_bytes[at : at + size], width, abs(height)))
            at += size
        else:
            at += 2


def shape(p):
    kind = {"stRectangle": "box", "stEllipse": "ellipse"}.get(p["Shape"])
    if kind is None:
        fail("a shape of kind %s has no counterpart here" % p["Shape"])
    clear = p.get("Transparent") or p.get("Brush.Style") == "bsClear"
    pen = p.get("Pen.Width", 1) if p.get("Pen.Style", "psSolid") != "psClear" else 0
    return '<Object-%s x="%s" y="%s" w="%s" h="%s" %s line_width="%s" line_color="%s" fill_color="%s"/>' % (
        kind, pt(p["Left"]), pt(p["Top"]), pt(p["Width"]), pt(p["Height"]), IDENTITY, pt(pen),
        rgba(p.get("Pen.Color", 0)), rgba(p.get("Brush.Color", 0xFFFFFF), 0 if clear else 0xFF))


def line(p):
    if p.get("LineStyle", "stHorizontal") != "stHorizontal":
        fail("only horizontal lines have a counterpart here")
    # On paper a horizontal line lies half its pen below the top of its box.
    y = p["Top"] + p.get("Pen.Width", 1) // 2
    return '<Object-line x="%s" y="%s" dx="%s" dy="0pt" %s line_width="%s" line_color="%s"/>' % (
        pt(p["Left"]), pt(y), pt(p["Width"]), IDENTITY, pt(p.get("Pen.Width", 1)), rgba(p.get("Pen.Color", 0)))


def text(p):
    justify = {"taLeftJustify": "Left", "taCenter": "Center", "taRightJustify": "Right"}[p.get("Alignment", "taLeftJustify")]
    styles = p.get("Font.Style", [])
    return (
        '<Object-text x="%s" y="%s" w="%s" h="%s" justify="%s" valign="Top" auto_shrink="False" %s>'
        '<Span font_family=%s font_size="%g" font_weight="%s" font_italic="%s" color="%s" line_spacing="1">%s</Span>'
        "</Object-text>"
        % (pt(p["Left"]), pt(p["Top"]), pt(p["Width"]), pt(p["Height"]), justify, IDENTITY,
           quoteattr(font_family(p.get("Font.Name", "Arial"))), p.get("Font.Size", 8),
           "Bold" if "fsBold" in styles else "Regular", "True" if "fsItalic" in styles else "False",
           rgba(p.get("Font.Color", 0)), escape(p.get("Caption", ""))))


def image(p, source):
    if not p.get("Stretch", False):
        fail("only stretched pictures have a counterpart here")
    return '<Object-image x="%s" y="%s" w="%s" h="%s" src=%s %s/>' % (
        pt(p["Left"]), pt(p["Top"]), pt(p["Width"]), pt(p["Height"]), quoteattr(source), IDENTITY)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    batch, card, out = sys.argv[1:]
    dumped = subprocess.run([batch, "dump", card], capture_output=True, text=True)
    if dumped.returncode != 0:
        fail("the card %s could not be read: %s" % (card, dumped.stderr.strip()))
    with open(card, "rb") as f:
        pictures = bitmaps(f.read())
    folder = os.path.dirname(os.path.abspath(out))
    stem = os.path.splitext(os.path.basename(out))[0]
    lines = []
    for obj in json.loads(dumped.stdout):
        kind, p = obj["class"], obj["properties"]
        if kind == "TBCShapes":
            lines.append(shape(p))
        elif kind == "TKvLineShape":
            lines.append(line(p))
        elif kind == "TKvBusinessCardLabel":
            lines.append(text(p))
        elif kind == "TKvImage":
            data = p.get("Picture.Data") or {}
            if data.get("graphic") != "TBitmap" or not pictures:
                fail("a picture that is not a bitmap has no counterpart here")
            bmp, width, height = pictures.pop(0)
            if (width, height) != (data.get("width"), data.get("height")):
                fail("the card's bitmaps could not be told apart")
            source = "%s-%s.png" % (stem, obj["name"])
            with open(os.path.join(folder, source + ".bmp"), "wb") as f:
                f.write(bmp)
            converted = subprocess.run(
                [batch, "picture", os.path.join(folder, source + ".bmp"), os.path.join(folder, source),
                 "--width", str(width)], capture_output=True, text=True)
            os.remove(os.path.join(folder, source + ".bmp"))
            if converted.returncode != 0:
                fail("the picture of %s could not be converted: %s" % (obj["name"], converted.stderr.strip()))
            lines.append(image(p, source))
        else:
            fail("an object of class %s has no counterpart here" % kind)
    with open(out, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0"?>\n<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">\n')
        f.write(TEMPLATE)
        f.write('  <Objects id="0" rotate="False">\n')
        for entry in lines:
            f.write("    " + entry + "\n")
        f.write("  </Objects>\n</Glabels-document>\n")


if __name__ == "__main__":
    main()
