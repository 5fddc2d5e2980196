#!/usr/bin/env python3
"""Writes tests/play/restart_<mechanism>.play: on the first level of each mechanism, a restart at
frames 0, 1, 3, 6 and 12 of the level's first move, each followed by the whole solution, which must
still solve the level.

A move's frames are numbered from its press (frame 0). The move's own input runs frame by frame up
to and including frame k, then the R key (the level's restart) goes down in the next frame, with the
pointer still held where the move had it; a drag cut short is let go after the restart. Frames past
the end of the move's input are frames of its after-effects: a block's check, a dial's letter, a
pour's recount.

The scripts hold each level's solution and the points of its first move as the scene has them when
this runs: run it again after a level changes (python3 tests/support/restart_plays.py).
"""
import json
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RESTART_FRAMES = (0, 1, 3, 6, 12)
# The harness's screen (540 x 960) shows 56 world units across; its swipe travels 160 pixels over
# six frames (app/harness/runner.cpp).
UNITS_PER_PIXEL = 56 / 540
SWIPE_PIXELS, SWIPE_FRAMES = 160, 6


# The first level of each mechanism (the map of the hundred levels).
FIRST_LEVELS = {
    'ArrowLoops': 27, 'BoxPush': 14, 'Clocks': 6, 'ColumnBlocks': 16, 'DayClock': 55, 'Dots': 1,
    'GoSlideBlocks': 29, 'LoopClock': 52, 'LoopDots': 51, 'Loops': 7, 'MatchLoops': 11,
    'NoneDots': 28, 'OfferDots': 31, 'PusherBlocks': 53, 'RankDots': 54, 'RotateClock': 30,
    'SlideBlocks': 8, 'SnakeDots': 15, 'Sudoku': 10, 'TurnClocks': 26, 'WaterColumns': 12,
}


def snake(name):
    return re.sub(r'(?<!^)(?=[A-Z])', '_', name).lower()


def world_of(objects, path):
    """The object at an absolute scene path and its world x, y, rotation and scale."""
    x = y = rot = 0.0
    sx = sy = 1.0
    obj, level = None, objects
    for part in path.strip('/').split('/'):
        obj = next(o for o in level if o.get('name') == part)
        lx, ly = (obj.get('position') or [0, 0])[:2]
        r = math.radians(rot)
        x, y = (x + lx * sx * math.cos(r) - ly * sy * math.sin(r),
                y + lx * sx * math.sin(r) + ly * sy * math.cos(r))
        rot += obj.get('rotation') or 0
        scale = obj.get('scale') or [1, 1]
        sx, sy = sx * scale[0], sy * scale[1]
        level = obj.get('children', [])
    return obj, x, y, rot, sx, sy


def point(x, y):
    return f'{x:.3f} {y:.3f}'.replace('-0.000', '0.000')


def frames_of(objects, line):
    """One line a frame: the move the solution line makes, as the harness plays it."""
    w = line.split()
    if w[0] == 'tap':
        return [f'press {w[1]}', 'release']
    if w[0] == 'tap-at':
        return [f'press {w[1]} {w[2]}', 'release']
    if w[0] == 'swipe':
        dx, dy = {'left': (-1, 0), 'right': (1, 0), 'up': (0, 1), 'down': (0, -1)}[w[1]]
        x = y = 0.0  # the screen's centre
        if len(w) == 4:
            _, x, y, *_ = world_of(objects, w[3])
        out = [f'press {point(x, y)}']
        for i in range(1, SWIPE_FRAMES + 1):
            t = SWIPE_PIXELS * UNITS_PER_PIXEL * i / SWIPE_FRAMES
            out.append(f'move {point(x + dx * t, y + dy * t)}')
        return out + ['release']
    if w[0] == 'turn':
        # As the harness turns a piece: a grip 0.6 of its reach out along its up direction, 10
        # degrees a frame round its centre.
        obj, cx, cy, rot, sx, sy = world_of(objects, w[1])
        degrees = float(w[2])
        reach = 1.0
        for c in obj.get('components', []):
            if c['type'] == 'CircleShape':
                reach = c.get('radius', 0.5) * min(abs(sx), abs(sy))
                break
            if c['type'] == 'BoxShape':
                reach = max(c.get('size', [1, 1])) * 0.5 * min(abs(sx), abs(sy))
                break
        r = math.radians(rot)
        ax, ay = -math.sin(r) * reach * 0.6, math.cos(r) * reach * 0.6
        out = [f'press {point(cx + ax, cy + ay)}']
        steps = math.ceil(abs(degrees) / 10 - 1e-6)
        for i in range(1, steps + 1):
            a = math.radians(-degrees * i / steps)
            out.append('move ' + point(cx + ax * math.cos(a) - ay * math.sin(a),
                                       cy + ax * math.sin(a) + ay * math.cos(a)))
        return out + ['release']
    raise ValueError(f'no frames for the solution line {line!r}')


def first_move(solution):
    """(lines before it, its frames, the solution lines after its own)."""
    i = next(i for i, line in enumerate(solution) if not line.startswith('wait'))
    if solution[i].startswith('press'):  # a drag written as its own frames
        j = next(j for j in range(i, len(solution)) if solution[j] == 'release')
        return solution[:i], solution[i:j + 1]
    return solution[:i], None


def script(mechanism, level, scene):
    solution = scene['solution']
    before, frames = first_move(solution)
    if frames is None:
        frames = frames_of(scene['objects'], solution[len(before)])
    name = f'Level{level}'
    out = [f'# {mechanism}, level {level}: a restart (the R key) at frames 0, 1, 3, 6 and 12 of the',
           '# first move, each time followed by the whole solution, which still solves the level.',
           '# Written by tests/support/restart_plays.py from the scene; run it again after the level',
           '# changes.',
           f'set store LevelReached {level}', 'start', f'expect scene {name}']
    for n, k in enumerate(RESTART_FRAMES):
        if n:
            out += [f'load {name}', f'expect scene {name}']
        out.append(f'# The restart at frame {k}.')
        out += before
        if k < len(frames):
            out += frames[:k + 1] + ['key R']
            if k < len(frames) - 1:
                out.append('release')
        else:
            out += frames
            if k + 1 > len(frames):
                out.append(f'frames {k + 1 - len(frames)}')
            out.append('key R')
        out += solution
        out += ['wait 1.5', f'expect log "{name}Completed"', 'expect active /Chrome/CompletePanel true']
    out.append(f'expect store LevelReached {level + 1}')
    return '\n'.join(out) + '\n'


def main():
    build = json.load(open(os.path.join(ROOT, 'assets', 'build.json')))['scenes']
    written = 0
    for mechanism, level in sorted(FIRST_LEVELS.items()):
        if level >= len(build) or not build[level]:
            print(f'{mechanism}: level {level} is not built; no script', file=sys.stderr)
            continue
        with open(os.path.join(ROOT, 'assets', 'scenes', build[level] + '.json')) as f:
            scene = json.load(f)
        path = os.path.join(ROOT, 'tests', 'play', f'restart_{snake(mechanism)}.play')
        with open(path, 'w') as f:
            f.write(script(mechanism, level, scene))
        written += 1
    print(f'{written} scripts written')


if __name__ == '__main__':
    main()
