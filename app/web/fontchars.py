#!/usr/bin/env python3
"""Writes every character the game can show: printable ASCII, and every
non-ASCII character in the content's JSON (string tables, scenes, templates)
and in the string literals of the game's code. The Web build subsets its
fonts to these, so the page ships only the glyphs it draws.

    fontchars.py OUT.txt FOLDER...
"""
import os
import sys


def characters(folders):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for base, _, files in os.walk(folder):
            for name in files:
                if not name.endswith((".json", ".tmj", ".cpp", ".hpp")):
                    continue
                with open(os.path.join(base, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(c for c in f.read() if ord(c) > 0x7F)
    # Marks that take no ink need no glyph.
    return sorted(c for c in chars if not (0x2000 <= ord(c) <= 0x200F or 0xFE00 <= ord(c) <= 0xFE0F or c == "\ufeff"))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out, folders = sys.argv[1], sys.argv[2:]
    text = "".join(characters(folders))
    tmp = out + ".part"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
