#!/usr/bin/env python3
"""The assets folder as the browser game packs it into game.data: every file as it is, but each
PNG cut to its signature and header chunk, each SVG to its root element's opening tag and each
JSON file without the spaces between its tokens. The page fetches and draws the pictures itself;
the game in wasm reads only a PNG's header and an SVG's root tag (its size and its slice border),
so the full pictures would only make the first download larger; the scenes' indentation is a
tenth of the compressed pack and slows their reading. A file is written only when it changed, so
the pack is linked again only then.

Python 3, standard library only.  usage: pack_assets.py ASSETS OUT"""
import os
import shutil
import sys

HEADER = 8 + 25  # the PNG signature, then the IHDR chunk: length, type, 13 bytes, CRC


def svg_head(body):
    """An SVG up to the end of its root element's opening tag (found as the engine finds it: the
    first "<svg" followed by a space, ">" or "/"), or the whole file when it has none."""
    at = 0
    while True:
        at = body.find(b"<svg", at)
        if at < 0:
            return body
        if body[at + 4:at + 5] in (b" ", b"\t", b"\n", b"\r", b">", b"/"):
            break
        at += 4
    close = body.find(b">", at)
    return body if close < 0 else body[:close + 1]


def json_compact(body):
    """JSON text without the white space between its tokens: the same tokens in the same order
    (numbers as written, a key given twice still twice), so that the game reads it as it reads
    the file, and finds the same fault in a file that is not JSON (a space between two words or
    numbers is kept: "1 2" stays two tokens)."""
    word = b"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-."
    out = bytearray()
    in_string = escaped = spaced = False
    for c in body:
        if in_string:
            out.append(c)
            if escaped:
                escaped = False
            elif c == 0x5C:  # backslash
                escaped = True
            elif c == 0x22:  # quote
                in_string = False
        elif c in b" \t\r\n":
            spaced = True
        else:
            if spaced and out and out[-1] in word and c in word:
                out.append(0x20)
            spaced = False
            out.append(c)
            in_string = c == 0x22
    return bytes(out)


def main():
    src, out = sys.argv[1], sys.argv[2]
    wanted = set()
    for folder, _, names in os.walk(src):
        for n in names:
            rel = os.path.relpath(os.path.join(folder, n), src)
            wanted.add(rel)
            with open(os.path.join(src, rel), "rb") as f:
                body = f.read()
            if n.lower().endswith(".png") and body[12:16] == b"IHDR":
                body = body[:HEADER]
            elif n.lower().endswith(".svg"):
                body = svg_head(body)
            elif n.lower().endswith(".json"):
                body = json_compact(body)
            dst = os.path.join(out, rel)
            if os.path.isfile(dst):
                with open(dst, "rb") as f:
                    if f.read() == body:
                        continue
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            with open(dst, "wb") as f:
                f.write(body)
    # Files gone from the assets go from the pack too.
    for folder, _, names in os.walk(out, topdown=False):
        for n in names:
            rel = os.path.relpath(os.path.join(folder, n), out)
            if rel not in wanted:
                os.remove(os.path.join(out, rel))
        if folder != out and not os.listdir(folder):
            shutil.rmtree(folder)


if __name__ == "__main__":
    main()
