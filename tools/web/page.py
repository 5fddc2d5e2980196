#!/usr/bin/env python3
"""Puts the browser page together in the web build's folder, beside game.js, game.wasm and
game.data: the page's own files, the two faces cut to the glyphs the game can show, the art, and
the names that change with the contents.

  - The faces: DejaVu Sans and Sans Bold (the desktop's), kept to printable ASCII, Latin-1, the
    common punctuation and every character in the game's scenes and sources, as WOFF 2 (Debian's
    fonttools, pyftsubset).
  - index.html gets the list of the files the first frame needs, each with its size (for the
    loading bar) and an address carrying a digest of its contents, so that no cache between the
    host and the player can hand out an old copy under a new page; the art gets the build's version.
  - sw.js gets the build's version and the list of the files it keeps for playing offline (all
    but the hint and solution pictures, which it keeps once opened).

Python 3, standard library only (and pyftsubset on the PATH).  usage: page.py WEB_SRC BUILD"""
import hashlib
import json
import os
import shutil
import subprocess
import sys

FACES = {"fonts/sans.woff2": "DejaVuSans.ttf", "fonts/sans-bold.woff2": "DejaVuSans-Bold.ttf"}
FONT_FOLDER = "/usr/share/fonts/truetype/dejavu"
# Beyond what the sources hold: what a player's own text or a number could need.
UNICODES = "U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2190-2193,U+2212"
# The files the page loads before its first frame, by name.
FIRST = ["game.js", "game.wasm", "game.data"] + list(FACES)
PAGE = ["index.html", "seasons.js", "audio.js", "manifest.webmanifest", "icon.svg"]
ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png"]


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()[:12]


def glyphs(root):
    """Every character in the scenes, the level list and the game's C++ sources."""
    chars = set()
    for folder in ("assets/scenes", "assets/build.json", "game", "app", "engine", "platform"):
        for dirpath, _, names in os.walk(folder) if os.path.isdir(folder) else [("", [], [folder])]:
            for n in names:
                if n.endswith((".json", ".cpp", ".h")):
                    with open(os.path.join(dirpath, n), encoding="utf-8", errors="ignore") as f:
                        chars.update(f.read())
    return "".join(sorted(c for c in chars if c.isprintable()))


def subset_faces(build):
    os.makedirs(os.path.join(build, "fonts"), exist_ok=True)
    text = os.path.join(build, "fonts", "glyphs.txt")
    with open(text, "w", encoding="utf-8") as f:
        f.write(glyphs("."))
    for out, face in FACES.items():
        subprocess.run(["pyftsubset", os.path.join(FONT_FOLDER, face), "--text-file=" + text,
                        "--unicodes=" + UNICODES, "--flavor=woff2",
                        "--layout-features=*", "--output-file=" + os.path.join(build, out)],
                       check=True)
    os.remove(text)


def main():
    web, build = sys.argv[1], sys.argv[2]
    for name in PAGE:
        shutil.copy(os.path.join(web, name), os.path.join(build, name))
    subset_faces(build)
    art = []
    for folder, _, names in sorted(os.walk(os.path.join(build, "assets/art"))):
        art += sorted(os.path.relpath(os.path.join(folder, n), build)
                      for n in names if n.endswith((".svg", ".png")))

    # The version: a digest of every file the page can load, names included.
    whole = hashlib.sha256()
    for f in FIRST + PAGE + ICONS + art:
        whole.update(f.encode() + b"\0")
        with open(os.path.join(build, f), "rb") as fh:
            whole.update(fh.read())
    version = whole.hexdigest()[:16]

    first = {name: {"url": "%s?h=%s" % (name, digest(os.path.join(build, name))),
                    "size": os.path.getsize(os.path.join(build, name))} for name in FIRST}
    index = os.path.join(build, "index.html")
    with open(index, encoding="utf-8") as f:
        page = f.read()
    page = page.replace("@FILES@", json.dumps(first, separators=(",", ":")))
    page = page.replace("@VERSION@", version)
    # The first frame's files are asked for as the page's head is read, not once a script runs;
    # the faces later, as the wasm's last bytes come (seasons.js).
    page = page.replace("@PRELOAD@", "\n".join(
        '<link rel="preload" href="%s" as="fetch" crossorigin>' % first[n]["url"]
        for n in FIRST if n not in FACES))
    page = page.replace("@SEASONS_JS@", "seasons.js?h=" + digest(os.path.join(build, "seasons.js")))
    with open(index, "w", encoding="utf-8") as f:
        f.write(page)

    # The privacy page the consent panel links to is kept for offline play like the art. The hint
    # and solution pictures (200 of them, 4.6 MB) are not fetched ahead: a picture comes when the
    # player opens it, and the worker keeps it from then on.
    pages = []
    for folder, _, names in sorted(os.walk(os.path.join(build, "assets/privacy"))):
        pages += sorted(os.path.relpath(os.path.join(folder, n), build) for n in names)
    ahead = [a for a in art if not a.startswith("assets/art/BG_S_HINT/")] + pages
    kept = ["./", "index.html", "seasons.js", "audio.js", "manifest.webmanifest", "icon.svg"]
    kept += ICONS + [first[n]["url"] for n in FIRST] + ["%s?v=%s" % (a, version) for a in ahead]
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        sw = f.read()
    sw = sw.replace("@VERSION@", version).replace("@FILES@", json.dumps(kept, indent=0))
    with open(os.path.join(build, "sw.js"), "w", encoding="utf-8") as f:
        f.write(sw)
    print("page: version %s, %d files kept offline" % (version, len(kept)))


if __name__ == "__main__":
    main()
