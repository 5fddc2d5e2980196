#!/usr/bin/env python3
"""Fails when a built level lacks its hint or solution picture, when a picture is older than its
level (the scene hash in manifest.json differs from the scene file's), when a picture is not the
board box's size, or when all the pictures together pass the size budget. Reads headers and
hashes only: it renders nothing. `make pictures` writes what it asks for."""
import hashlib
import json
import os
import sys

import png

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
PICTURE = (780, 840)
BUDGET = 8_000_000  # bytes, every picture together


def problems(root=ROOT, budget=BUDGET):
    assets = os.path.join(root, "assets")
    folder = os.path.join(assets, "art", "BG_S_HINT")
    with open(os.path.join(assets, "build.json")) as f:
        names = json.load(f)["scenes"]
    levels = [i for i, name in enumerate(names) if name == f"Level{i}"]
    try:
        with open(os.path.join(folder, "manifest.json")) as f:
            made = json.load(f).get("levels", {})
    except (OSError, ValueError) as e:
        return [f"no readable manifest.json in {os.path.relpath(folder, root)} ({e})"]
    out = []
    for n in levels:
        with open(os.path.join(assets, "scenes", f"Level{n}.json"), "rb") as f:
            digest = "sha256:" + hashlib.sha256(f.read()).hexdigest()
        if made.get(str(n), {}).get("scene") != digest:
            out.append(f"Level{n}: its pictures were not made from its scene as it stands")
        for kind in ("HINT", "SOLUTION"):
            path = os.path.join(folder, f"{n}_{kind}.png")
            if not os.path.exists(path):
                out.append(f"Level{n}: no {n}_{kind}.png")
                continue
            try:
                size = png.size(path)
            except png.PngError as e:
                out.append(f"Level{n}: {e}")
                continue
            if size != PICTURE:
                out.append(f"Level{n}: {n}_{kind}.png is {size[0]}x{size[1]}, "
                           f"not {PICTURE[0]}x{PICTURE[1]}")
    total = sum(os.path.getsize(os.path.join(folder, f)) for f in os.listdir(folder)
                if f.endswith(".png"))
    if total > budget:
        out.append(f"the pictures take {total} bytes, over the budget of {budget}")
    return out


def main():
    found = problems()
    for p in found:
        print(p)
    if found:
        print(f"{len(found)} problem{'s' if len(found) != 1 else ''}: run `make pictures` "
              "(after `make levels`)")
        return 1
    print("every level's hint and solution pictures are there, fresh and within the budget")
    return 0


if __name__ == "__main__":
    sys.exit(main())
