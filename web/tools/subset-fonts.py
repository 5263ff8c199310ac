#!/usr/bin/env python3
"""Cuts the interface fonts down to the glyphs the game draws, for the web build's data file:
every character of every text in the localization asset (all its languages), printable ASCII
(digits, punctuation, the Latin letters of names and numbers) and the few signs the interface
adds itself. Hinting and layout tables go too: the game rasterises outlines itself, unhinted and
without kerning. Fails, naming the characters and the texts that use them, when a text needs a
glyph the font does not have, so no text of the build can show a missing-glyph box.

Usage: subset-fonts.py LOCALE_JSON OUT_DIR FONT...   (writes OUT_DIR/<font file name> each)"""
import json
import os
import subprocess
import sys

# Drawn by the interface beside the texts: ASCII, the replacement sign for broken text, and the
# dashes, ellipsis and currency signs of prices.
EXTRA = [chr(c) for c in range(0x20, 0x7F)] + ["\u00a0", "\u2013", "\u2014", "\u2026", "\u20ac", "\u20b4", "\ufffd"]


# The characters the interface bakes into its glyph atlas (kRanges in src/platform/ui/Font.cpp;
# keep the two in step): a text character outside them is drawn as '?' whatever the font holds.
BAKED = [(0x20, 0x7F), (0xA0, 0x100), (0x400, 0x460), (0x490, 0x492), (0x2013, 0x2015), (0x2026, 0x2027),
         (0x20AC, 0x20AD), (0x20B4, 0x20B5), (0xFFFD, 0xFFFE)]


def texts(node, where=""):
    """(where, text) for every string in the JSON tree."""
    if isinstance(node, str):
        yield where, node
    elif isinstance(node, dict):
        for k, v in node.items():
            yield from texts(v, where + "/" + str(k))
    elif isinstance(node, list):
        for i, v in enumerate(node):
            yield from texts(v, where + "/" + str(i))


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    locale, out_dir, fonts = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(locale, encoding="utf-8") as f:
        table = json.load(f)
    used = {}  # character -> the first text that uses it
    for where, text in texts(table):
        for ch in text:
            if ch not in "\n\r\t":
                used.setdefault(ch, where)
    for ch in EXTRA:
        used.setdefault(ch, "(interface)")
    try:
        from fontTools.ttLib import TTFont
    except ImportError:
        sys.exit("[subset-fonts] fontTools is missing: run scripts/install-deps-web")
    os.makedirs(out_dir, exist_ok=True)
    codepoints = sorted(ord(c) for c in used)
    failed = False
    for c in codepoints:
        if not any(a <= c < b for a, b in BAKED):
            failed = True
            sys.stderr.write("[subset-fonts] U+%04X %r, used by %s, is not among the characters the interface draws\n" %
                             (c, chr(c), used[chr(c)]))
    for font in fonts:
        out = os.path.join(out_dir, os.path.basename(font))
        subprocess.run(
            ["pyftsubset", font, "--output-file=" + out,
             "--unicodes=" + ",".join("U+%04X" % c for c in codepoints),
             "--no-hinting", "--layout-features=", "--drop-tables+=GSUB,GPOS,GDEF,kern,FFTM",
             "--name-IDs=0,1,2,3,4,5,6", "--notdef-outline", "--recalc-bounds"],
            check=True)
        cmap = TTFont(out).getBestCmap()
        # Spaces have no outline but do have a glyph; control characters never reach the font.
        missing = [c for c in codepoints if c not in cmap]
        if missing:
            failed = True
            for c in missing:
                sys.stderr.write("[subset-fonts] %s has no glyph for U+%04X %r, used by %s\n" %
                                 (os.path.basename(font), c, chr(c), used[chr(c)]))
        print("[subset-fonts] %s: %d glyphs, %d -> %d bytes" %
              (os.path.basename(font), len(cmap), os.path.getsize(font), os.path.getsize(out)))
    if failed:
        sys.exit("[subset-fonts] a text needs a glyph the fonts lack: change the text or the font")


if __name__ == "__main__":
    main()
