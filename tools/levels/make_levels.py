#!/usr/bin/env python3
"""Writes every generated scene and the build list.

Every module tools/levels/*.py that defines levels() is a generator: it yields writer.Level objects
and may define check() (its solver's own check, a list of error strings), scenes() ((name, scene)
pairs for generated scenes that are not levels) and templates() ((name, {"object": ...}) pairs for
assets/templates/, e.g. a repeated piece). There is no list of generators to edit.

    tools/levels/make_levels.py            # writes the scenes, templates and assets/build.json
    tools/levels/make_levels.py --check    # fails when a checked-in file differs, or a check fails
    tools/levels/make_levels.py --report   # one line per built level, the medians per season
                                           # and each mechanism's rule

The check also holds the levels to one curve (curve_errors): every level after a mechanism's
first needs the mechanism's rule (rules.py), a mechanism's levels never drop, difficulties sit in
their season's band and the finale is the hardest of Winter, each exception with its note.

Python 3, standard library only.
"""
import argparse
import difflib
import glob
import importlib
import os
import re
import sys

sys.dont_write_bytecode = True  # no caches beside the generators
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import build_list  # noqa: E402
import rules  # noqa: E402
import writer  # noqa: E402

SCENES = os.path.join(writer.ASSETS, "scenes")
TEMPLATES = os.path.join(writer.ASSETS, "templates")
BUILD = os.path.join(writer.ASSETS, "build.json")


def generators():
    """(module name, module) for every generator in this folder, in name order."""
    found = []
    for path in sorted(glob.glob(os.path.join(HERE, "*.py"))):
        name = os.path.splitext(os.path.basename(path))[0]
        if name == "make_levels":
            continue
        module = importlib.import_module(name)
        if callable(getattr(module, "levels", None)):
            found.append((name, module))
    return found


class Output:
    def __init__(self):
        self.files = {}     # path -> text
        self.source = {}    # path -> generator module
        self.levels = []    # (Level, module name)
        self.errors = []


def generate():
    out = Output()
    by_index = {}
    names = set()
    # Templates first: the fit check of a board reads the pieces' templates.
    writer.TEMPLATES.clear()
    for name, module in [("writer", writer)] + generators():
        for tmpl_name, doc in getattr(module, "templates", lambda: [])():
            path = os.path.join(TEMPLATES, tmpl_name + ".json")
            if tmpl_name in writer.TEMPLATES:
                out.errors.append(f"{name}: template {tmpl_name} is written twice")
                continue
            writer.TEMPLATES[tmpl_name] = doc
            out.files[path] = writer.dumps(doc)
            out.source[path] = name
    for name, module in generators():
        try:
            for level in module.levels():
                if level.index in by_index:
                    out.errors.append(f"{level.name}: written by both {by_index[level.index]} "
                                      f"and {name}")
                    continue
                scene = writer.level_scene(level)
                by_index[level.index] = name
                path = os.path.join(SCENES, level.name + ".json")
                out.files[path] = writer.dumps(scene)
                out.source[path] = name
                out.levels.append((level, name))
            for scene_name, scene in getattr(module, "scenes", lambda: [])():
                if scene_name in names or re.fullmatch(r"Level\d+", scene_name):
                    out.errors.append(f"{name}: scene {scene_name} is written twice or is a level")
                    continue
                names.add(scene_name)
                path = os.path.join(SCENES, scene_name + ".json")
                out.files[path] = writer.dumps(scene)
                out.source[path] = name
        except writer.LevelError as e:
            out.errors.append(f"{name}.py: {e}")
    out.levels.sort(key=lambda lv: lv[0].index)
    out.files[BUILD] = writer.build_list_text([lv for lv, _ in out.levels], build_list.START,
                                              build_list.AFTER_LEVELS)
    out.source[BUILD] = "build_list"
    return out


def stale_levels(out):
    """Level files on disk that no generator writes."""
    return [p for p in sorted(glob.glob(os.path.join(SCENES, "Level*.json")))
            if re.fullmatch(r"Level\d+\.json", os.path.basename(p)) and p not in out.files]


def rel(path):
    return os.path.relpath(path, writer.ROOT)


def write(out):
    for path, text in out.files.items():
        try:
            with open(path, encoding="utf-8") as f:
                if f.read() == text:
                    continue
        except OSError:
            pass
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print(f"wrote {rel(path)}")
    for path in stale_levels(out):
        os.remove(path)
        print(f"removed {rel(path)}: no generator writes it")
    print(f"{len(out.levels)} levels")


def check(out):
    errors = list(out.errors)
    for path, text in out.files.items():
        try:
            with open(path, encoding="utf-8") as f:
                have = f.read()
        except OSError:
            errors.append(f"{rel(path)}: missing; run make levels")
            continue
        if have != text:
            diff = list(difflib.unified_diff(have.splitlines(), text.splitlines(),
                                             rel(path) + " (checked in)",
                                             f"{out.source[path]}.py writes", lineterm="", n=1))
            shown = "\n".join("    " + line for line in diff[:12])
            more = "\n    ..." if len(diff) > 12 else ""
            errors.append(f"{rel(path)}: differs from what tools/levels/{out.source[path]}.py "
                          f"writes (edited by hand? run make levels)\n{shown}{more}")
    for path in stale_levels(out):
        errors.append(f"{rel(path)}: no generator writes it (run make levels to remove it)")
    errors += [f"curve: {e}" for e in curve_errors([lv for lv, _ in out.levels])]
    for name, module in generators():
        own = getattr(module, "check", None)
        if callable(own):
            errors += [f"{name}.py check: {e}" for e in own()]
    for e in errors:
        print(e)
    print(f"{len(out.levels)} levels, {len(out.files)} files checked: "
          f"{len(errors)} error{'' if len(errors) == 1 else 's'}")
    return 1 if errors else 0


BANDS = {"Spring": (1, 4), "Summer": (3, 6), "Fall": (5, 8), "Winter": (7, 10)}
RISING = ("pieces", "moves", "wrong_first", "difficulty")


def curve_errors(levels):
    """The rules of the curve, read from the built levels: every level names its mechanism's
    rule, and every level after a mechanism's first needs it; a mechanism's levels never drop in
    pieces, shortest solution, wrong first moves or difficulty; a mechanism's first level carries
    a hint; difficulties sit in their season's band; the finale is the hardest of its season. A
    level's note excuses it, and the report prints the note."""
    errors = []
    last = {}
    for lv in sorted(levels, key=lambda lv: lv.index):
        where = f"{lv.name} ({lv.mechanism})"
        if not lv.rule:
            errors.append(f"{where}: its generator names no rule")
        prev = last.get(lv.mechanism)
        low, high = BANDS[lv.season]
        if prev is None:
            if not lv.hint:
                errors.append(f"{where}: the first level of its mechanism carries no hint")
        else:
            if not rules.needs(lv.moves, lv.without) and not lv.rule_note:
                errors.append(f"{where}: solved in {lv.moves} moves without its rule "
                              f"({lv.rule}); give it a rule note or a board that needs the rule")
        if prev is not None and not lv.note:
            for what in RISING:
                if getattr(lv, what) < getattr(prev, what):
                    errors.append(f"{where}: {what} {getattr(lv, what)}, below {prev.name}'s "
                                  f"{getattr(prev, what)}")
        if not lv.note and not low <= lv.difficulty <= high:
            errors.append(f"{where}: difficulty {lv.difficulty} outside {lv.season}'s "
                          f"{low} to {high}")
        last[lv.mechanism] = lv
    finale = [lv for lv in levels if lv.index == writer.LEVEL_COUNT]
    for lv in finale:
        rivals = [o for o in levels if o.season == lv.season and o is not lv
                  and o.difficulty >= lv.difficulty]
        if rivals:
            errors.append(f"{lv.name}: the finale, difficulty {lv.difficulty}, is not above "
                          + ", ".join(f"{o.name}'s {o.difficulty}" for o in rivals))
    return errors


def median(values):
    values = sorted(values)
    mid = len(values) // 2
    return values[mid] if len(values) % 2 else (values[mid - 1] + values[mid]) / 2


def report(out):
    head = ("index", "season", "mechanism", "pieces", "shortest", "open", "needs rule",
            "wrong first", "difficulty", "note")
    levels = [lv for lv, _ in out.levels]
    rows = [(str(lv.index), lv.season, lv.mechanism, str(lv.pieces), str(lv.moves),
             str(lv.open_moves), rules.describe(lv.moves, lv.without), str(lv.wrong_first),
             str(lv.difficulty), "; ".join(n for n in (lv.rule_note, lv.note) if n))
            for lv in levels]
    widths = [max(len(r[i]) for r in [head] + rows) for i in range(len(head))]
    for r in [head] + rows:
        print("  ".join(c.rjust(w) if c.isdigit() else c.ljust(w)
                        for c, w in zip(r, widths)).rstrip())
    print(f"{len(rows)} of {writer.LEVEL_COUNT} levels built")
    print()
    print("season  median shortest  median difficulty")
    for season in writer.SEASONS:
        mine = [lv for lv in levels if lv.season == season]
        if mine:
            print(f"{season:<6}  {median([lv.moves for lv in mine]):>15g}  "
                  f"{median([lv.difficulty for lv in mine]):>17g}")
    print()
    print("mechanism       rule (needs rule: without it no solution, or one of another length)")
    named = {}
    for lv in levels:
        named.setdefault(lv.mechanism, lv.rule)
    for mechanism, rule in sorted(named.items()):
        print(f"{mechanism:<15} {rule}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    mode = ap.add_mutually_exclusive_group()
    mode.add_argument("--check", action="store_true",
                      help="fail when a checked-in file differs from its generator's, "
                           "or a generator's own check fails")
    mode.add_argument("--report", action="store_true", help="print the table of built levels")
    args = ap.parse_args()
    out = generate()
    if args.check:
        return check(out)
    if out.errors:
        for e in out.errors:
            print(e, file=sys.stderr)
        return 1
    if args.report:
        report(out)
    else:
        write(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
