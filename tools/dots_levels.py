#!/usr/bin/env python3
"""Writes the dots level scenes of the first season from their board drawings.

Each board is drawn as rows of text, 'o' a dot and '.' a gap. Every dot switches itself and the
dots beside it (left, right, above, below), the one rule of this season's dots levels, so what an
early level teaches holds in the later ones. The shortest solution comes from dots_solver's
breadth-first search and is written into the scene with its difficulty.

    tools/dots_levels.py            # rewrites assets/scenes/Level1.json ... Level5.json
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dots_solver  # noqa: E402

# level: (board rows, difficulty 1 to 10)
LEVELS = {
    1: (["o"], 1),
    2: (["oooo"], 2),
    3: (["ooo",
         ".o.",
         ".o."], 3),
    4: (["ooo",
         ".o.",
         "ooo"], 4),
    5: (["oooo",
         "oooo",
         "o.o."], 5),
}

SPACING = 2.4     # world units between dot centres; a dot is 2 units across (200 px)
BOARD_Y = -0.4    # the board's centre, clear of the heading above and the restart button below
DOT_COLOR = "#2F6FAEFF"
# The first levels say what the board cannot show: the goal, then the rule of the switch sets.
HINTS = {
    1: "Tap the dot to switch it on.",
    2: "A tap switches a dot and its neighbours.\nSwitch every dot on.",
}
KNOB_OFF, KNOB_ON = [0, -0.45], [0, 0.45]


def cells(rows):
    return [(r, c) for r, line in enumerate(rows) for c, ch in enumerate(line) if ch == "o"]


def build(level, rows, difficulty):
    dots = cells(rows)
    names = {cell: f"Dot{i + 1}" for i, cell in enumerate(dots)}
    height, width = len(rows), max(len(r) for r in rows)
    children = [{
        "name": "Panel",
        "components": [{"type": "SpriteRenderer", "sprite": "UI/board", "order": 0,
                        "size": [round(width * SPACING + 0.8, 2),
                                 round(height * SPACING + 0.8, 2)]}]}]
    for (r, c), name in names.items():
        x = (c - (width - 1) / 2) * SPACING
        y = ((height - 1) / 2 - r) * SPACING
        switch = [names[n] for n in [(r, c), (r, c - 1), (r, c + 1), (r - 1, c), (r + 1, c)]
                  if n in names]
        children.append({
            "name": name, "position": [round(x, 3), round(y, 3)],
            "components": [
                {"type": "SpriteRenderer", "sprite": "dots/dot", "color": DOT_COLOR, "order": 2},
                {"type": "CircleShape", "radius": 1},
                {"type": "Dot", "dots": ["../" + s for s in switch], "background": "Knob",
                 "targetUp": KNOB_OFF, "targetDown": KNOB_ON}],
            "children": [{"name": "Knob", "position": KNOB_OFF, "components": [
                {"type": "SpriteRenderer", "sprite": "dots/fill", "order": 3}]}]})
    chrome = [{
                "name": "RestartButton", "position": [0, -800],
                "components": [
                    {"type": "UIRect", "size": [160, 160]},
                    {"type": "Image", "sprite": "UI/button_round"},
                    {"type": "Button", "onClick": [{"target": "/Board", "call": "Dots.Restart"}]}],
                "children": [{"name": "Icon", "components": [
                    {"type": "UIRect", "size": [110, 110]},
                    {"type": "Image", "sprite": "UI/icon_restart"}]}]}]
    if level in HINTS:
        chrome.append({"name": "Hint", "position": [0, 640], "components": [
            {"type": "UIRect", "size": [1000, 200]},
            {"type": "Text", "text": HINTS[level], "fontSize": 44, "color": "#4A5568FF"}]})
    scene = {
        "objects": [
            {"template": "LevelChrome", "name": "Chrome", "children": chrome},
            {"name": "Board", "position": [0, BOARD_Y],
             "components": [{"type": "Dots"}], "children": children}],
    }
    paths, masks = dots_solver.read_board(scene)
    taps = dots_solver.solve(masks)
    if taps is None:
        raise SystemExit(f"Level{level}: unsolvable board")
    scene["solution"] = dots_solver.solution_lines(paths, taps)
    scene["difficulty"] = difficulty
    return scene, len(dots), len(taps)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes")
    for level, (rows, difficulty) in LEVELS.items():
        scene, count, shortest = build(level, rows, difficulty)
        with open(os.path.join(root, f"Level{level}.json"), "w", encoding="utf-8") as f:
            f.write(json.dumps(scene, indent=2) + "\n")
        print(f"Level{level}: {count} dots, shortest solution {shortest} taps, "
              f"difficulty {difficulty}")


if __name__ == "__main__":
    main()
