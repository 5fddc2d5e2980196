#!/usr/bin/env python3
"""The window's figures against their references, in one run (make bench-window):

  start-up   launch to first presented frame (the resumed level built and drawn) against a bare
             SDL2 program that opens a window, makes a renderer and presents once; alternating
             runs under one virtual display, medians, and the ratio
  memory     peak resident memory of the same runs, and the ratio
  idle       CPU of the window sitting on Level 1 with nothing moving, over a few seconds
  replay     every level's solution played headless (--verify-solutions) against real time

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
    return float(found.group(1)) - start, usage.ru_maxrss / 1024.0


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
        reference = [bare, width, height]
        run_once(game, env), run_once(reference, env)  # warm the caches of both
        times = {"game": [], "bare": []}
        memory = {"game": [], "bare": []}
        for _ in range(args.runs):
            for name, command in (("game", game), ("bare", reference)):
                t, m = run_once(command, env)
                times[name].append(t)
                memory[name].append(m)
        t_game, t_bare = statistics.median(times["game"]), statistics.median(times["bare"])
        m_game, m_bare = max(memory["game"]), max(memory["bare"])

        proc = subprocess.Popen([seasons, "--data-dir", data, "--width", width, "--height", height],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(3.0)  # past the fade-in
        before, t0 = cpu_seconds(proc.pid), time.monotonic()
        time.sleep(args.idle_seconds)
        idle = (cpu_seconds(proc.pid) - before) / (time.monotonic() - t0)
        proc.terminate()
        proc.wait()

        verify = tempfile.mkdtemp(prefix="seasons-verify-")
        t0 = time.monotonic()
        out = subprocess.run([seasons, "--verify-solutions", "--data-dir", verify],
                             capture_output=True, text=True, env=env).stdout
        wall = time.monotonic() - t0
        shutil.rmtree(verify, ignore_errors=True)
        played = re.search(r"([0-9.]+) s of play", out)
        replay = float(played.group(1)) / wall if played else float("nan")
    finally:
        shutil.rmtree(data, ignore_errors=True)
        if server:
            server.terminate()
            server.wait()

    print(f"window {args.size}, {args.runs} alternating runs, medians")
    print(f"{'figure':<26}{'game':>12}{'reference':>12}{'ratio':>9}")
    print(f"{'start-up to first frame':<26}{t_game * 1000:>10.1f}ms{t_bare * 1000:>10.1f}ms"
          f"{t_game / t_bare:>8.2f}x")
    print(f"{'peak memory':<26}{m_game:>10.1f}MB{m_bare:>10.1f}MB{m_game / m_bare:>8.2f}x")
    print(f"{'idle CPU on Level 1':<26}{idle * 100:>11.2f}%{'0%':>12}")
    print(f"{'solution replay':<26}{replay:>11.0f}x{'real time':>12}")


if __name__ == "__main__":
    sys.exit(main())
