#!/usr/bin/env python3
"""Every level's hint and solution pictures, from the level's own solution played in the real game
without a window.

  make_pictures.py [--seasons PATH] [--jobs N] [--keep DIR] [--changed] [LEVEL ...]

For each level it renders frames of the game (`seasons --headless --script ... --screenshot`) and
writes assets/art/BG_S_HINT/<n>_SOLUTION.png (the board once the solution has settled, before the
completion panel) and <n>_HINT.png (the starting board with its first moves marked and numbered),
both the board box at 15 px a world unit, then records in manifest.json the scene each came from.
Needs rsvg-convert and pngquant (scripts/install-deps pictures).
"""
import argparse
import concurrent.futures
import hashlib
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

import marks
import png
import steps
from scene import ROOT, Scene, writer

OUT = os.path.join(ROOT, "assets", "art", "BG_S_HINT")
MANIFEST = os.path.join(OUT, "manifest.json")

# FixedCam shows 56 world units across a view taller than 1.58 : 1 (and the game's view is never
# taller than 9 : 21), so a frame 840 px wide draws 15 px a unit; 1920 tall keeps the heading, the
# hint line and the buttons well off the board box.
SCALE = 15
FRAME = (round(writer.VIEW_WIDTH * SCALE), 1920)
assert writer.TALL_RATIO < FRAME[1] / FRAME[0] <= 21 / 9
PICTURE = (780, 840)            # the board box, 52 x 56 world units
PROBE_SCALE = 5                 # the small frames that find what a swipe moved
PROBE = (280, 640)

START_WAIT = 1.5   # s: the scene's fade in is over
MOVE_SETTLE = 0.6  # s: a swipe's pieces have come to rest
PANEL_SEARCH = 300  # frames after the last move within which the completion panel must show
CHANGED = 90       # summed RGB difference of a pixel that changed between two probe frames
JOIN = 2           # probe pixels: changes this close are one patch (a piece's soft edge)
COLOURS = 64       # palette entries: the art is flat, and 200 pictures must stay within 8 MB


def scene_hash(content):
    return "sha256:" + hashlib.sha256(content).hexdigest()


class Frame:
    """World to pixel mapping of a frame `size` drawn at `scale` px a unit by the level's camera."""

    def __init__(self, size, scale, camera):
        self.size, self.scale, self.camera = size, scale, camera

    def pixel(self, p):
        return (self.size[0] / 2 + (p[0] - self.camera[0]) * self.scale,
                self.size[1] / 2 - (p[1] - self.camera[1]) * self.scale)

    def world(self, px, py):
        return (self.camera[0] + (px + 0.5 - self.size[0] / 2) / self.scale,
                self.camera[1] - (py + 0.5 - self.size[1] / 2) / self.scale)


def crop_offset(frame):
    """The frame pixel at the picture's top left: the picture centred on the board box."""
    cx, cy = frame.pixel(writer.BOARD_BOX.centre)
    return (round(cx - PICTURE[0] / 2), round(cy - PICTURE[1] / 2))


class Level:
    def __init__(self, number, seasons, work):
        self.n = number
        self.seasons = seasons
        self.work = work
        self.scene = Scene(number)
        self.moves = steps.moves(self.scene.solution)
        self.shown = self.moves[:steps.hint_count(len(self.moves))]
        camera = self.scene.camera()
        self.frame = Frame(FRAME, SCALE, camera)
        self.probe = Frame(PROBE, PROBE_SCALE, camera)
        self.decoded = {}

    # ---- Frames of the game ----

    def script(self, lines):
        """From a store that reached the level, once its fade in is over, play `lines`."""
        n = self.n
        return (f"set store LevelReached {n}\nstart\nexpect scene Level{n}\nwait {START_WAIT}\n" +
                "".join(l + "\n" for l in lines))

    def render(self, name, text, size):
        play = os.path.join(self.work, name + ".play")
        out = os.path.join(self.work, name + ".png")
        with open(play, "w") as f:
            f.write(text)
        data = os.path.join(self.work, name + ".data")
        shutil.rmtree(data, ignore_errors=True)  # every run from a fresh install
        command = [self.seasons, "--headless", "--script", play, "--data-dir", data]
        if size:
            command += ["--screenshot", out, "--size", f"{size[0]}x{size[1]}"]
        run = subprocess.run(command, capture_output=True, text=True)
        if run.returncode != 0:
            raise RuntimeError(f"the {name} frame failed:\n{run.stdout}{run.stderr}")
        return out

    def run(self, name, text, size=None):
        """True when the script's expectations held (and its frame was drawn, given a size)."""
        try:
            self.render(name, text, size)
            return True
        except RuntimeError:
            return False

    def render_solved(self):
        """The last frame before the completion panel comes up, 1 s after the solve: the pieces
        and the completion backdrop have settled, and the panel does not cover the board."""
        lines = list(self.scene.solution)
        while lines and lines[-1].split()[0] in ("wait", "frames"):
            lines.pop()  # the time below is counted from the last move

        def script(frames, solved=False):
            checks = ["expect active /Chrome/CompletePanel false"]
            if solved:
                checks.append(f"expect store LevelReached {self.n + 1}")
            return self.script(lines + [f"frames {frames}"] + checks)

        # The panel stays hidden up to some frame and shows from the next: find the last hidden.
        # (Up at once, or never up and not solved, the last frame's own expectations say so.)
        lo, hi = 1, PANEL_SEARCH
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.run("search", script(mid)):
                lo = mid
            else:
                hi = mid
        return self.render("solved", script(lo, solved=True), FRAME)

    # ---- Where the marks go ----

    def where(self, target):
        """World point of a path or a point."""
        if isinstance(target, tuple):
            return target
        placed = self.scene.find(target)
        if placed is None:
            raise RuntimeError(f"no object {target} in the scene")
        return placed.position

    def pixels(self, frame_png):
        """A probe frame's pixels, decoded once: each one is compared on both sides."""
        if frame_png not in self.decoded:
            self.decoded[frame_png] = png.read(frame_png)
        return self.decoded[frame_png]

    def moved_pieces(self, before, after):
        """World boxes (left, bottom, right, top) of the patches that changed between two probe
        frames inside the board box: a moved piece's old and new place, apart or joined."""
        w, h, ch, rows_a = self.pixels(before)
        _, _, ch_b, rows_b = self.pixels(after)
        box = writer.BOARD_BOX
        x0, y0 = self.probe.pixel((box.left, box.top))
        x1, y1 = self.probe.pixel((box.right, box.bottom))
        changed = set()
        for y in range(max(0, int(y0)), min(h, int(y1))):
            ra, rb = rows_a[y], rows_b[y]
            if ra == rb:
                continue
            for x in range(max(0, int(x0)), min(w, int(x1))):
                i, j = x * ch, x * ch_b
                step = abs(ra[i] - rb[j]) + abs(ra[i + 1] - rb[j + 1]) + abs(ra[i + 2] - rb[j + 2])
                if step > CHANGED:
                    changed.add((x, y))
        near = [(dx, dy) for dx in range(-JOIN, JOIN + 1) for dy in range(-JOIN, JOIN + 1)]
        patches = []
        while changed:
            seed = changed.pop()
            todo, patch = [seed], [seed]
            while todo:
                x, y = todo.pop()
                for dx, dy in near:
                    p = (x + dx, y + dy)
                    if p in changed:
                        changed.remove(p)
                        todo.append(p)
                        patch.append(p)
            if len(patch) < 12:  # a few pixels of a soft edge
                continue
            xs, ys = [p[0] for p in patch], [p[1] for p in patch]
            left, top = self.probe.world(min(xs), min(ys))
            right, bottom = self.probe.world(max(xs), max(ys))
            patches.append((left, bottom, right, top))
        return patches

    def swipe_arrows(self, move, patches):
        """(tail, tip) pairs in world units: an arrow for each line of pieces the swipe moved, from
        the place the first left to the place the last reached."""
        d = {"left": (-1, 0), "right": (1, 0), "up": (0, 1), "down": (0, -1)}[move.direction]
        horizontal = bool(d[0])

        def across(p):  # the patch's extent across the swipe
            return (p[1], p[3]) if horizontal else (p[0], p[2])

        def centre(p):
            return ((p[0] + p[2]) / 2, (p[1] + p[3]) / 2)

        # A piece's old and new place lie on one line along the swipe: group the patches that
        # overlap across it.
        lines = []
        for p in patches:
            lo, hi = across(p)
            for line in lines:
                llo, lhi = across(line[0])
                if min(hi, lhi) - max(lo, llo) > 0.6 * min(hi - lo, lhi - llo):
                    line.append(p)
                    break
            else:
                lines.append([p])
        def ahead(point):  # how far along the swipe
            return point[0] * d[0] + point[1] * d[1]

        arrows = []
        for line in lines:
            along = sorted(line, key=lambda p: ahead(centre(p)))
            tail, tip = centre(along[0]), centre(along[-1])
            if len(line) == 1:
                # Old and new place in one patch (next to each other, joined by a moving outline):
                # one piece's width in from each end.
                lo, hi = across(line[0])
                ends = (line[0][0], line[0][2]) if horizontal else (line[0][1], line[0][3])
                span, width = ends[1] - ends[0], hi - lo
                if span < 1.4 * width:
                    continue  # something changed in place (a mark lit up), not a piece that moved
                sense = d[0] + d[1]
                back, front = sorted(ends, key=lambda e: e * sense)
                back, front = back + sense * width / 2, front - sense * width / 2
                c = centre(line[0])
                tail, tip = ((back, c[1]), (front, c[1])) if horizontal else \
                    ((c[0], back), (c[0], front))
            if abs(ahead(tip) - ahead(tail)) < 1:
                continue
            mid = sum(sum(across(p)) / 2 for p in line) / len(line)
            if horizontal:
                arrows.append(((tail[0], mid), (tip[0], mid)))
            else:
                arrows.append(((mid, tail[1]), (mid, tip[1])))
        if not arrows:  # nothing seen to move: the direction, from where the swipe starts
            c = self.where(move.source) if move.source else writer.BOARD_CENTRE
            arrows.append(((c[0] - d[0] * 4, c[1] - d[1] * 4), (c[0] + d[0] * 4, c[1] + d[1] * 4)))
        # The longest first: its number stands beside it.
        arrows.sort(key=lambda a: -abs(a[1][0] - a[0][0]) - abs(a[1][1] - a[0][1]))
        return arrows

    def board_pixels(self, frame_png):
        """(r, g, b) of every pixel of a probe frame inside the board box."""
        w, h, ch, rows = self.pixels(frame_png)
        box = writer.BOARD_BOX
        x0, y0 = self.probe.pixel((box.left, box.top))
        x1, y1 = self.probe.pixel((box.right, box.bottom))
        return [(row[x * ch], row[x * ch + 1], row[x * ch + 2])
                for row in rows[max(0, int(y0)):min(h, int(y1))]
                for x in range(max(0, int(x0)), min(w, int(x1)))]

    def hint_marks(self, probes):
        """The SVG of the shown moves; `probes` maps a count of solution lines played to the probe
        frame after them (0: the start)."""
        offset = crop_offset(self.frame)
        colour = marks.pick_colour(self.board_pixels(probes[0]))

        def px(p):
            x, y = self.frame.pixel(p)
            return (x - offset[0], y - offset[1])

        def beside(tail, tip):
            """An arrow's number: level with its middle, off to one side, clear of the numbers
            already placed."""
            d = math.hypot(tip[0] - tail[0], tip[1] - tail[1]) or 1
            u = ((tip[0] - tail[0]) / d, (tip[1] - tail[1]) / d)
            off = marks.BADGE + marks.HALO / 2 + 4
            mid = ((tail[0] + tip[0]) / 2, (tail[1] + tip[1]) / 2)
            spots = [(mid[0] + side * u[1] * off + along * u[0] * d / 3,
                      mid[1] - side * u[0] * off + along * u[1] * d / 3)
                     for along in (0, -1, 1) for side in (1, -1)]
            for spot in spots:
                if all(math.hypot(spot[0] - p[0], spot[1] - p[1]) > 2 * marks.BADGE + 6
                       for p, _ in badges):
                    return spot
            return spots[0]

        body, labels, badges, outlines, turned = [], [], [], {}, {}
        for number, move in enumerate(self.shown, 1):
            if move.kind == "tap":
                target = move.target if move.target else move.point
                seen = outlines.get(target)
                if seen is None:
                    shape = self.scene.find(move.target).outline() if move.target \
                        else ("circle", 2.0)
                    if shape[0] == "box":
                        # Anticlockwise in the world is anticlockwise on screen too: y flips,
                        # and so does the sense of SVG's rotate.
                        svg, corners, count_at = marks.frame(
                            px(shape[3]), shape[1] * SCALE + 18, shape[2] * SCALE + 18, -shape[4],
                            colour)
                    else:
                        svg, corners, count_at = marks.ring(
                            px(self.where(target)), max(shape[1] * SCALE + 9, 26), colour)
                    body.append(svg)
                    seen = outlines[target] = [corners, count_at, 0]
                corners, count_at, taps = seen
                seen[2] += 1
                # Upper right first; a later tap of the same piece takes the next corner.
                badges.append((corners[taps % 4], number))
                if move.count > 1:
                    x, y = count_at
                    y += 34 * taps  # a second run of taps on the piece: its count below the first
                    at = (min(max(x, 34), PICTURE[0] - 34), min(y, PICTURE[1] - 10))
                    labels.append(marks.label(at, f"{number}: \u00d7{move.count}" if taps or any(
                        m.target == move.target and m is not move for m in self.shown)
                        else f"\u00d7{move.count}"))
            elif move.kind == "swipe":
                before = probes[self.shown[number - 2].end if number > 1 else 0]
                arrows = self.swipe_arrows(move, self.moved_pieces(before, probes[move.end]))
                for tail, tip in arrows:
                    body.append(marks.arrow(px(tail), px(tip), colour))
                badges.append((beside(px(arrows[0][0]), px(arrows[0][1])), number))
            elif move.kind == "drag":
                a, b = px(self.where(move.stops[0])), px(self.where(move.stops[1]))
                d = math.hypot(b[0] - a[0], b[1] - a[1]) or 1
                u = ((b[0] - a[0]) / d, (b[1] - a[1]) / d)
                gap = min(marks.HEAD * 0.6, d / 4)  # the tip stops short of the next stop's centre
                tip = (b[0] - u[0] * gap, b[1] - u[1] * gap)
                body.append(marks.arrow(a, tip, colour))
                badges.append((beside(a, tip), number))
            elif move.kind == "turn":
                placed = self.scene.find(move.target)
                centre = px(placed.position)
                up = placed.up
                start = math.atan2(-up[1], up[0]) + math.radians(turned.get(move.target, 0))
                laps = sum(1 for m in self.shown[:number - 1]
                           if m.kind == "turn" and m.target == move.target)
                radius = placed.reach() * SCALE + 16 + 18 * laps
                turned[move.target] = turned.get(move.target, 0) + move.degrees
                # A whole turn or more reads as a ring; and a level of one move gets its way of
                # turning, not how far.
                sweep = math.copysign(min(abs(move.degrees), 60 if len(self.moves) == 1 else 330),
                                      move.degrees)
                svg, first = marks.arc(centre, radius, start, math.radians(sweep), colour)
                body.append(svg)
                badges.append((first, number))
        # Numbers and counts last, over every line, and whole inside the picture.
        edge = marks.BADGE + 3
        body += labels + [marks.badge((min(max(x, edge), PICTURE[0] - edge),
                                       min(max(y, edge), PICTURE[1] - edge)), n, colour)
                          for (x, y), n in badges]
        return "".join(body)

    # ---- The two pictures ----

    def compose(self, frame_png, body, out):
        offset = crop_offset(self.frame)
        svg = os.path.join(self.work, os.path.basename(out) + ".svg")
        with open(svg, "w") as f:
            f.write(marks.document(PICTURE[0], PICTURE[1], (os.path.basename(frame_png),) + FRAME,
                                   offset, body))
        full = os.path.join(self.work, os.path.basename(out) + ".rgba.png")
        subprocess.run(["rsvg-convert", "-o", full, svg], check=True, cwd=self.work)
        # No dithering: the art is flat, and noise would cost more bytes than the colours it saves.
        subprocess.run(["pngquant", "--force", "--strip", "--speed", "3", "--nofs", "--output",
                        out, str(COLOURS), full], check=True)

    def make(self, out_dir):
        start = self.render("start", self.script([]), FRAME)
        solved = self.render_solved()
        probes = {0: self.render("probe0", self.script([]), PROBE)}
        for i, move in enumerate(self.shown):
            if move.kind != "swipe":
                continue
            for end in (self.moves[i - 1].end if i else 0, move.end):
                if end not in probes:
                    probes[end] = self.render(f"probe{end}", self.script(
                        self.scene.solution[:end] + [f"wait {MOVE_SETTLE}"]), PROBE)
        hint_png = os.path.join(out_dir, f"{self.n}_HINT.png")
        solution_png = os.path.join(out_dir, f"{self.n}_SOLUTION.png")
        self.compose(start, self.hint_marks(probes), hint_png)
        self.compose(solved, "", solution_png)
        return {"scene": scene_hash(self.scene.content), "moves": len(self.moves),
                "hinted": len(self.shown)}


def make_one(n, seasons, root):
    work = os.path.join(root, f"Level{n}")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    return Level(n, seasons, work).make(OUT)


def built_levels():
    with open(os.path.join(ROOT, "assets", "build.json")) as f:
        names = json.load(f)["scenes"]
    return [i for i, name in enumerate(names) if name == f"Level{i}"]


def load_manifest():
    try:
        with open(MANIFEST) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {"levels": {}}


def save_manifest(manifest):
    manifest["levels"] = dict(sorted(manifest["levels"].items(), key=lambda kv: int(kv[0])))
    tmp = MANIFEST + ".tmp"
    with open(tmp, "w") as f:
        json.dump(manifest, f, indent=1)
        f.write("\n")
    os.replace(tmp, MANIFEST)


def fresh(n, manifest):
    """Whether level n's pictures exist and were made from its scene as it stands."""
    with open(Scene(n).path, "rb") as f:
        digest = scene_hash(f.read())
    return manifest["levels"].get(str(n), {}).get("scene") == digest and all(
        os.path.exists(os.path.join(OUT, f"{n}_{kind}.png")) for kind in ("HINT", "SOLUTION"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("levels", nargs="*", type=int, help="levels to make (default: all built)")
    parser.add_argument("--seasons", default=os.path.join(ROOT, "build", "app", "seasons"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--keep", help="keep each level's frames and scripts under this folder")
    parser.add_argument("--changed", action="store_true",
                        help="only the levels whose scene changed since their pictures were made "
                             "(or that have none); a change of art or game needs them all")
    args = parser.parse_args()
    for tool in ("rsvg-convert", "pngquant"):
        if not shutil.which(tool):
            sys.exit(f"make_pictures: {tool} not found (scripts/install-deps pictures)")
    if not os.access(args.seasons, os.X_OK):
        sys.exit(f"make_pictures: no game at {args.seasons} (make build, or --seasons PATH)")
    levels = args.levels or built_levels()
    os.makedirs(OUT, exist_ok=True)
    manifest = load_manifest()
    if args.changed:
        levels = [n for n in levels if not fresh(n, manifest)]
    root = args.keep or tempfile.mkdtemp(prefix="pictures-")

    manifest["picture"] = list(PICTURE)
    failures = []
    # Processes, not threads: comparing frames is Python work.
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = {pool.submit(make_one, n, os.path.abspath(args.seasons), root): n for n in levels}
        for job in concurrent.futures.as_completed(jobs):
            n = jobs[job]
            try:
                manifest["levels"][str(n)] = job.result()
            except Exception as e:  # one level's fault is reported; the others still get made
                failures.append(f"Level{n}: {e}")
    save_manifest(manifest)
    if not args.keep:
        shutil.rmtree(root, ignore_errors=True)
    total = sum(os.path.getsize(os.path.join(OUT, f)) for f in os.listdir(OUT)
                if f.endswith(".png"))
    print(f"make_pictures: {len(levels) - len(failures)} of {len(levels)} levels, "
          f"{total / 1e6:.2f} MB of pictures in {os.path.relpath(OUT, ROOT)}")
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
