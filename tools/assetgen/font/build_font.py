#!/usr/bin/env python3
"""Builds "evanescent.ttf", the game's own pixel font, from the glyphs that
export_glyphs writes (the same design as the lettering in the pictures).

The game opens the font at 28, 40 and 60 points and renders it unsmoothed,
and SDL_ttf asks FreeType for 72 dpi, so a point is a screen pixel. The font
carries a bitmap strike for each of those sizes; FreeType takes a strike
whenever the requested size matches it. In a strike, the characters of the
game's own texts ("speed: " and the digits at 28; the digits and
"Loading..." at 40; "COMBO: " and the digits at 60) are the glyphs drawn
for that size, pixel by pixel, each as wide as the enlarged glyph or
narrower; every other character is the small design with each design pixel
an exact square of screen pixels. Outlines of the small design's squares
serve every other size.

usage: build_font.py GLYPHS OUTPUT VERSION
"""

import io
import sys

from fontTools.agl import UV2AGL
from fontTools.fontBuilder import FontBuilder
from fontTools.misc.timeTools import timestampFromString
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.ttFont import reorderFontTables
from fontTools.ttLib.tables.BitmapGlyphMetrics import SmallGlyphMetrics
from fontTools.ttLib.tables.E_B_D_T_ import ebdt_bitmap_format_1
from fontTools.ttLib.tables.E_B_L_C_ import (BitmapSizeTable, SbitLineMetrics, Strike,
                                              eblc_index_sub_table_1)

# One design pixel in font units, and design pixels per em: a strike of
# N ppem draws each design pixel as a square of N // PIXELS_PER_EM screen
# pixels. That gives 2 px at 28 points ("speed: 9" fits its 120 px),
# 3 px at 40 (the score fits the HUD's 24 px band) and 5 px at 60 ("COMBO:
# 999" fits its 280 px).
UNITS_PER_PIXEL = 100
PIXELS_PER_EM = 12
STRIKE_SIZES = (28, 40, 60)

# Fixed, so that two builds give the same bytes.
FONT_DATE = timestampFromString("Wed Dec 16 00:00:00 2026")

# The glyphs first, the font's header last (see save()).
TABLE_ORDER = ["EBDT", "EBLC", "glyf", "loca", "hmtx", "cmap", "name", "post", "OS/2", "maxp", "hhea", "head"]

FAMILY = "Evanescent"
MAKERS = "the gaprunner developers"


class Glyph:
    def __init__(self, code, width, rows):
        self.code = code
        self.width = width
        self.rows = rows  # strings of '#' and '.', top row first
        self.name = UV2AGL[code]

    def ink(self):
        """(x, y) of every ink pixel, y counted down from the top row."""
        return [(x, y) for y, row in enumerate(self.rows) for x, c in enumerate(row) if c == "#"]

    def runs(self):
        """Each row's horizontal runs of ink: (row, first column, end column)."""
        for y, row in enumerate(self.rows):
            x = 0
            while x < len(row):
                if row[x] == "#":
                    start = x
                    while x < len(row) and row[x] == "#":
                        x += 1
                    yield y, start, x
                else:
                    x += 1


def read_bitmap(path, lines, i, code, width, rows):
    bitmap = lines[i:i + rows]
    if len(bitmap) != rows or any(len(r) != width or set(r) - set("#.") for r in bitmap):
        raise ValueError(f"{path}: glyph {code} is not {rows} rows of {width}")
    return bitmap


def read_glyphs(path):
    """Parses export_glyphs' text: returns (rows, cap rows, glyphs, drawn),
    where drawn maps a strike's size to its pixels per design pixel and its
    drawn glyphs by character code."""
    with open(path, encoding="ascii") as f:
        lines = [line.rstrip("\n") for line in f]
    words = lines[0].split()
    if words[:2] != ["pixel-font", "rows"] or words[3] != "cap":
        raise ValueError(f"{path}: no 'pixel-font rows N cap M' line")
    rows, cap = int(words[2]), int(words[4])
    glyphs = []
    i = 1
    while i < len(lines) and not lines[i].startswith("strike "):
        word, code, width = lines[i].split()
        if word != "glyph":
            raise ValueError(f"{path}: expected a glyph at line {i + 1}")
        glyphs.append(Glyph(int(code), int(width), read_bitmap(path, lines, i + 1, code, int(width), rows)))
        i += 1 + rows
    codes = sorted(g.code for g in glyphs)
    if codes != list(range(32, 127)):
        raise ValueError(f"{path}: the glyphs do not cover printable ASCII")
    drawn = {}
    while i < len(lines):
        word, points, scale, count = lines[i].split()
        if word != "strike" or int(points) not in STRIKE_SIZES or int(points) in drawn:
            raise ValueError(f"{path}: expected a strike of 28, 40 or 60 points at line {i + 1}")
        scale = int(scale)
        if scale != int(points) // PIXELS_PER_EM:
            raise ValueError(f"{path}: the strike of {points} points is not {int(points) // PIXELS_PER_EM} px a pixel")
        strike = {}
        i += 1
        for _ in range(int(count)):
            word, code, width, height = lines[i].split()
            code, width, height = int(code), int(width), int(height)
            if word != "glyph" or code not in codes or code in strike:
                raise ValueError(f"{path}: expected a new printable glyph at line {i + 1}")
            if height > rows * scale:
                raise ValueError(f"{path}: glyph {code} at {points} points is taller than the font's rows")
            enlarged = next(g for g in glyphs if g.code == code)
            if width > enlarged.width * scale:
                raise ValueError(f"{path}: glyph {code} at {points} points is wider than its enlarged glyph")
            strike[code] = Glyph(code, width, read_bitmap(path, lines, i + 1, code, width, height))
            i += 1 + height
        drawn[int(points)] = (scale, strike)
    return rows, cap, glyphs, drawn


def outline(glyph, cap):
    """The glyph's ink as squares of UNITS_PER_PIXEL, one rectangle per run,
    each drawn clockwise as TrueType's outer contours are."""
    pen = TTGlyphPen(None)
    u = UNITS_PER_PIXEL
    for y, x0, x1 in glyph.runs():
        bottom, top = (cap - 1 - y) * u, (cap - y) * u
        pen.moveTo((x0 * u, bottom))
        pen.lineTo((x0 * u, top))
        pen.lineTo((x1 * u, top))
        pen.lineTo((x1 * u, bottom))
        pen.closePath()
    return pen.glyph()


def bitmap(glyph, cap, scale):
    """The glyph at `scale` screen pixels per design pixel, cropped to its
    ink: a byte-aligned one-bit image with its small metrics. A glyph drawn
    for the size is its own pixels: scale 1, and one design pixel of the
    size after it."""
    return cropped(glyph, cap * scale, scale, (glyph.width + 1) * scale)


def drawn_bitmap(glyph, cap, scale):
    return cropped(glyph, cap * scale, 1, glyph.width + scale)


def cropped(glyph, cap, scale, advance):
    metrics = SmallGlyphMetrics()
    metrics.Advance = advance
    ink = glyph.ink()
    image = b""
    if not ink:
        metrics.width = metrics.height = metrics.BearingX = metrics.BearingY = 0
    else:
        left = min(x for x, _ in ink)
        right = max(x for x, _ in ink) + 1
        top = min(y for _, y in ink)
        bottom = max(y for _, y in ink) + 1
        metrics.width = (right - left) * scale
        metrics.height = (bottom - top) * scale
        metrics.BearingX = left * scale
        metrics.BearingY = cap - top * scale
        row_bytes = (metrics.width + 7) // 8
        for y in range(top, bottom):
            bits = 0
            for x in range(left, right):
                for _ in range(scale):
                    bits = bits << 1 | (glyph.rows[y][x] == "#")
            bits <<= row_bytes * 8 - metrics.width
            image += bits.to_bytes(row_bytes, "big") * scale
    data = ebdt_bitmap_format_1(None, None)
    data.metrics = metrics
    data.imageData = image
    return data


def ceil_div(a, b):
    return -(-a // b)


def line_metrics(ppem, cap, descent, bitmaps):
    m = SbitLineMetrics()
    # What FreeType makes of the outline's metrics at this size: whole
    # pixels, rounded away from the baseline.
    m.ascender = ceil_div(cap * ppem, PIXELS_PER_EM)
    m.descender = -ceil_div(descent * ppem, PIXELS_PER_EM)
    m.widthMax = max(b.metrics.width for b in bitmaps)
    m.caretSlopeNumerator, m.caretSlopeDenominator, m.caretOffset = 1, 0, 0
    inked = [b.metrics for b in bitmaps if b.metrics.width]
    m.minOriginSB = min(b.BearingX for b in inked)
    m.minAdvanceSB = min(b.Advance - b.BearingX - b.width for b in inked)
    m.maxBeforeBL = max(b.BearingY for b in inked)
    m.minAfterBL = min(b.BearingY - b.height for b in inked)
    m.pad1 = m.pad2 = 0
    return m


def add_strikes(font, glyph_order, by_name, cap, descent, drawn):
    eblc, ebdt = newTable("EBLC"), newTable("EBDT")
    eblc.version = ebdt.version = 2.0
    eblc.strikes, ebdt.strikeData = [], []
    for ppem in STRIKE_SIZES:
        scale = ppem // PIXELS_PER_EM
        own = {g.name: g for g in drawn.get(ppem, (scale, {}))[1].values()}
        bitmaps = {name: drawn_bitmap(own[name], cap, scale) if name in own else bitmap(by_name[name], cap, scale)
                   for name in glyph_order}
        size = BitmapSizeTable()
        size.colorRef = 0
        size.hori = line_metrics(ppem, cap, descent, bitmaps.values())
        size.vert = line_metrics(ppem, cap, descent, bitmaps.values())
        size.ppemX = size.ppemY = ppem
        size.bitDepth = 1
        size.flags = 1  # horizontal metrics
        index = eblc_index_sub_table_1(None, None)
        index.indexFormat = 1
        index.imageFormat = 1  # small metrics, byte-aligned rows
        index.names = list(glyph_order)
        strike = Strike()
        strike.bitmapSizeTable = size
        strike.indexSubTables = [index]
        eblc.strikes.append(strike)
        ebdt.strikeData.append(bitmaps)
    font["EBDT"], font["EBLC"] = ebdt, eblc


def build(glyph_path, output, version):
    rows, cap, glyphs, drawn = read_glyphs(glyph_path)
    descent = rows - cap + 1  # the descenders and one row of air
    u = UNITS_PER_PIXEL
    by_name = {g.name: g for g in glyphs}
    # A character outside the font shows as '?', as in the pictures.
    by_name[".notdef"] = next(g for g in glyphs if g.code == ord("?"))
    glyph_order = [".notdef"] + [g.name for g in sorted(glyphs, key=lambda g: g.code)]

    major, minor = (int(n) for n in version.split(".")[:2])
    fb = FontBuilder(PIXELS_PER_EM * u, isTTF=True)
    fb.updateHead(created=FONT_DATE, modified=FONT_DATE, fontRevision=major + minor / 1000,
                  lowestRecPPEM=PIXELS_PER_EM)
    fb.setupGlyphOrder(glyph_order)
    fb.setupCharacterMap({g.code: g.name for g in glyphs})
    fb.setupGlyf({name: outline(by_name[name], cap) for name in glyph_order})
    glyf = fb.font["glyf"]
    fb.setupHorizontalMetrics(
        {name: ((by_name[name].width + 1) * u, getattr(glyf[name], "xMin", 0)) for name in glyph_order})
    fb.setupHorizontalHeader(ascent=cap * u, descent=-descent * u, lineGap=(PIXELS_PER_EM - cap - descent) * u)
    fb.setupNameTable({
        "copyright": f"Copyright {MAKERS}",
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": f"gaprunner {version}: {FAMILY}",
        "fullName": FAMILY,
        "psName": f"{FAMILY}-Regular",
        "version": f"Version {major}.{minor:03d}; gaprunner {version}",
        "manufacturer": MAKERS,
        "designer": MAKERS,
        "description": "The pixel font of gaprunner, generated when the game is built "
                       "from the design of the lettering in its pictures.",
        "licenseDescription": "Part of gaprunner, under the Expat (MIT) licence, as the rest of the game.",
    }, mac=False)
    fb.setupOS2(
        sTypoAscender=cap * u, sTypoDescender=-descent * u,
        sTypoLineGap=(PIXELS_PER_EM - cap - descent) * u,
        usWinAscent=cap * u, usWinDescent=descent * u,
        sxHeight=5 * u, sCapHeight=cap * u,
        fsType=0, achVendID="GAPR", fsSelection=0x40)
    fb.setupPost(underlinePosition=-(rows - cap) * u, underlineThickness=u)
    add_strikes(fb.font, glyph_order, by_name, cap, descent, drawn)
    save(fb.font, output)


def save(font, output):
    """Writes the tables FreeType cannot open a font without last, after the
    glyphs: a file cut short anywhere loses its 'head' and fails to open, so
    a damaged font stops the game rather than leaving it half a font."""
    built = io.BytesIO()
    font.save(built, reorderTables=None)
    ordered = io.BytesIO()
    reorderFontTables(built, ordered, TABLE_ORDER)
    with open(output, "wb") as f:
        f.write(ordered.getvalue())


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__.split("\n\n")[-1].strip())
    build(*sys.argv[1:])
