#!/usr/bin/env python3
"""The window's figures against their references, in one run (make bench-window):

  start-up   launch to first presented frame (the resumed level built and drawn) against a bare
             SDL2 program that opens a window, makes a renderer and presents once; alternating
             runs under one virtual display, medians, and the ratio
  memory     peak resident memory of the same runs, and the ratio
  on OpenGL  the same two with the game held to OpenGL (--renderer gl), against the bare program
             and against the bare program drawing one picture (bare_sdl W H picture): where OpenGL
             is a software rasteriser the game chooses SDL's software renderer, and these rows
             show what that choice saves
  idle       CPU of the window sitting on Level 1 with nothing moving, over a few seconds
  replay     every level's solution played headless (--verify-solutions) against real time,
             the median of five runs

    bench/startup.py BUILD_DIR [--runs N] [--size WxH]

Needs Xvfb (Debian's xvfb) unless DISPLAY is set. Standard library only.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(command, env):
    """Seconds from launch to the reported present, and peak resident memory in MiB."""
    start = time.monotonic()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = proc.stdout.read().decode()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    found = re.search(r"presented ([0-9.]+)", out)
    if proc.returncode != 0 or not found:
        raise SystemExit(f"{command[0]} failed (exit {proc.returncode}): {out.strip()}")
    return float(found.group(1)) - start, usage.ru_maxrss / 1024.0, out


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def start_display():
    if os.environ.get("DISPLAY"):
        return None, os.environ["DISPLAY"]
    if not shutil.which("Xvfb"):
        raise SystemExit("no DISPLAY and no Xvfb: install xvfb")
    display = ":%d" % (90 + os.getpid() % 100)
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1920x2400x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    return server, display


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=11)
    ap.add_argument("--size", default="540x960")
    ap.add_argument("--idle-seconds", type=float, default=5.0)
    args = ap.parse_args()
    width, height = args.size.split("x")
    seasons = os.path.join(args.build, "app", "seasons")
    bare = os.path.join(args.build, "bench", "bare_sdl")
    server, display = start_display()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    data = tempfile.mkdtemp(prefix="seasons-bench-")
    try:
        game = [seasons, "--data-dir", data, "--width", width, "--height", height, "--first-frame"]
        commands = {
            "game": game,
            "bare": [bare, width, height],
            "game on gl": game + ["--renderer", "gl"],
            "bare picture": [bare, width, height, "picture"],
        }
        chosen = re.search(r"\((\w+) renderer\)", run_once(game, env)[2])
        for command in commands.values():
            run_once(command, env)  # warm the caches of each
        times = {name: [] for name in commands}
        memory = {name: [] for name in commands}
        for _ in range(args.runs):
            for name, command in commands.items():
                t, m, _ = run_once(command, env)
                times[name].append(t)
                memory[name].append(m)
        t = {name: statistics.median(v) for name, v in times.items()}
        m = {name: max(v) for name, v in memory.items()}

        proc = subprocess.Popen([seasons, "--data-dir", data, "--width", width, "--height", height],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(3.0)  # past the fade-in
        before, t0 = cpu_seconds(proc.pid), time.monotonic()
        time.sleep(args.idle_seconds)
        idle = (cpu_seconds(proc.pid) - before) / (time.monotonic() - t0)
        proc.terminate()
        proc.wait()

        # The replay is short (a tenth of a second), so one run says more of the machine than of
        # the game: the median of five fresh installs.
        rates = []
        for _ in range(5):
            verify = tempfile.mkdtemp(prefix="seasons-verify-")
            t0 = time.monotonic()
            out = subprocess.run([seasons, "--verify-solutions", "--data-dir", verify],
                                 capture_output=True, text=True, env=env).stdout
            wall = time.monotonic() - t0
            shutil.rmtree(verify, ignore_errors=True)
            played = re.search(r"([0-9.]+) s of play", out)
            rates.append(float(played.group(1)) / wall if played else float("nan"))
        replay = statistics.median(rates)
    finally:
        shutil.rmtree(data, ignore_errors=True)
        if server:
            server.terminate()
            server.wait()

    print(f"window {args.size}, {args.runs} alternating runs, medians (memory: the highest peak);"
          f" the game drew through SDL's {chosen.group(1) if chosen else 'unknown'} renderer")
    print(f"{'figure':<34}{'game':>10}{'reference':>12}{'ratio':>8}")

    def row(what, game, reference, unit, scale):
        print(f"{what:<34}{t_or_m(game, unit, scale)}{t_or_m(reference, unit, scale, 12)}"
              f"{game / reference:>7.2f}x")

    def t_or_m(value, unit, scale, width=10):
        return f"{value * scale:>{width - len(unit)}.1f}{unit}"

    row("start-up to first frame", t["game"], t["bare"], "ms", 1000)
    row("peak memory", m["game"], m["bare"], "MB", 1)
    row("start-up, game on OpenGL", t["game on gl"], t["bare"], "ms", 1000)
    row("peak memory, game on OpenGL", m["game on gl"], m["bare"], "MB", 1)
    row("  against bare drawing a picture", t["game on gl"], t["bare picture"], "ms", 1000)
    row("  (memory)", m["game on gl"], m["bare picture"], "MB", 1)
    print(f"{'idle CPU on Level 1':<34}{idle * 100:>9.2f}%{'0%':>12}")
    print(f"{'solution replay':<34}{replay:>9.0f}x{'real time':>12}")


if __name__ == "__main__":
    sys.exit(main())
