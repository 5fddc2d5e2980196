#!/usr/bin/env python3
"""The window's figures against their references, in one run (make bench), with the machine's load:

  start-up   launch to first presented frame (the resumed level built and drawn) against a bare
             SDL2 program that opens a window, makes a renderer and presents once; alternating
             runs under one virtual display, medians, and the ratio
  memory     peak resident memory of the same runs, and the ratio
  renderers  like for like: the game and the bare program both held to SDL's software renderer,
             then both to OpenGL (and the bare program drawing one picture, the least a program
             that shows a picture pays on a software OpenGL), at each window size
  idle       CPU of the window sitting on Level 1 with nothing moving, over a few seconds
  animated   CPU of the window at 1080x1920 on SDL's software renderer over the solved moment
             (the 2.5 s after the solving tap on Level 1) and over the fade to Level 2 after it,
             the median of three fresh installs (taps through xdotool, Debian's xdotool)
  replay     every level's solution played headless (--verify-solutions) against real time,
             the median of five runs: its levels shared among one worker process a processor
             (the default), then all in one process (--jobs 1)
  scenes     peak resident memory of the window at 1080x1920 on SDL's software renderer on each
             scene (Level 1, the solved moment, the help panel, the menus, the endings), against
             the 30 MB it may take: the play scripts of bench/scenes played in the window
             (seasons --script FILE --window), one process a scene, the highest of a few runs,
             and the slowest frame drawn on the way (a scene change's first frame)

    bench/startup.py BUILD_DIR [--runs N] [--sizes WxH,WxH] [--scene-runs N]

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


def animated_cpu(seasons, env, width=1080, height=1920, runs=3):
    """The window's share of a core over the solved moment and over the fade that follows it."""
    if not shutil.which("xdotool"):
        return None, None

    def tap(window, fx, fy):
        subprocess.run(["xdotool", "mousemove", "--window", window, str(int(width * fx)),
                        str(int(height * fy))], env=env, check=True)
        time.sleep(0.1)
        subprocess.run(["xdotool", "mousedown", "1"], env=env, check=True)
        time.sleep(0.05)
        subprocess.run(["xdotool", "mouseup", "1"], env=env, check=True)

    def share(pid, seconds):
        before, t0 = cpu_seconds(pid), time.monotonic()
        time.sleep(seconds)
        return (cpu_seconds(pid) - before) / (time.monotonic() - t0)

    def once():
        data = tempfile.mkdtemp(prefix="seasons-animated-")
        proc = subprocess.Popen([seasons, "--data-dir", data, "--width", str(width), "--height",
                                 str(height), "--renderer", "software"],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            try:
                found = subprocess.run(["xdotool", "search", "--sync", "--pid", str(proc.pid)],
                                       env=env, capture_output=True, text=True,
                                       timeout=20).stdout.split()
            except subprocess.TimeoutExpired:
                return 0.0, 0.0  # no window: counted as a missed tap
            window = found[-1]
            time.sleep(3.0)  # a fresh install starts on Level 1; past its fade-in
            tap(window, 0.5, 0.542)  # Level 1's dot
            moment = share(proc.pid, 2.5)
            tap(window, 0.5, 0.594)  # the panel's Next button: the fade out to Level 2 and in
            return moment, share(proc.pid, 2.0)
        finally:
            proc.terminate()
            proc.wait()
            shutil.rmtree(data, ignore_errors=True)

    moments, fades = [], []
    for _ in range(runs):
        for _ in range(3):  # a tap that missed (the window late under load) leaves it still
            moment, fade = once()
            if moment > 0.03:
                break
        moments.append(moment)
        fades.append(fade)
    return statistics.median(moments), statistics.median(fades)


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


def load_average():
    one, five, fifteen = os.getloadavg()
    return f"{one:.1f} {five:.1f} {fifteen:.1f} on {os.cpu_count()} cores"


def ratio_rows(rows, t, m):
    """Each row: what, the game's command name, the reference's command name."""
    print(f"{'figure':<50}{'game':>10}{'reference':>12}{'ratio':>8}")
    for what, game, reference in rows:
        print(f"{what + ', start-up':<50}{t[game] * 1000:>8.1f}ms{t[reference] * 1000:>10.1f}ms"
              f"{t[game] / t[reference]:>7.2f}x")
        print(f"{what + ', peak memory':<50}{m[game]:>8.1f}MB{m[reference]:>10.1f}MB"
              f"{m[game] / m[reference]:>7.2f}x")


# The scenes whose peak memory is measured: each script leads to its scene as a player would.
SCENES = [("Level 1", "level1"), ("the solved moment", "solved"), ("the help panel", "help_panel"),
          ("the main menu", "main_menu"), ("the season map", "season_map"),
          ("a level list", "level_list"), ("spring's ending", "spring_ending"),
          ("the year's ending", "year_ending")]
SCENE_SIZE = ("1080", "1920")
SCENE_TARGET_MB = 30.0


def scene_memory(seasons, env, runs):
    """Each scene: the highest peak resident memory (MiB) of `runs` runs, and the median of their
    slowest frames drawn (ms)."""
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenes")
    out = {}
    for _, name in SCENES:
        peaks, slowest = [], []
        for _ in range(runs):
            data = tempfile.mkdtemp(prefix="seasons-scene-")
            command = [seasons, "--script", os.path.join(folder, name + ".play"), "--window",
                       "--width", SCENE_SIZE[0], "--height", SCENE_SIZE[1], "--renderer",
                       "software", "--data-dir", data]
            proc = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL)
            text = proc.stdout.read().decode()
            _, status, usage = os.wait4(proc.pid, 0)
            shutil.rmtree(data, ignore_errors=True)
            found = re.search(r"slowest drawn in ([0-9.]+) ms", text)
            if os.waitstatus_to_exitcode(status) != 0 or not found:
                raise SystemExit(f"the {name} scene failed: {text.strip()}")
            peaks.append(usage.ru_maxrss / 1024.0)
            slowest.append(float(found.group(1)))
        out[name] = (max(peaks), statistics.median(slowest))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=11)
    ap.add_argument("--sizes", default="540x960,1080x1920")
    ap.add_argument("--idle-seconds", type=float, default=5.0)
    ap.add_argument("--scene-runs", type=int, default=3)
    args = ap.parse_args()
    sizes = [s.split("x") for s in args.sizes.split(",")]
    seasons = os.path.join(args.build, "app", "seasons")
    bare = os.path.join(args.build, "bench", "bare_sdl")
    server, display = start_display()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    data = tempfile.mkdtemp(prefix="seasons-bench-")
    load_before = load_average()
    try:
        # Like for like: the game and the bare program on the same renderer at the same size.
        commands = {}
        for w, h in sizes:
            game = [seasons, "--data-dir", data, "--width", w, "--height", h, "--first-frame"]
            for renderer in ("software", "gl"):
                commands[f"game {renderer} {w}x{h}"] = game + ["--renderer", renderer]
                commands[f"bare {renderer} {w}x{h}"] = [bare, w, h, renderer]
            commands[f"bare gl picture {w}x{h}"] = [bare, w, h, "gl", "picture"]
        drawn = {}
        for name, command in commands.items():
            found = re.search(r"\((\w+) renderer\)", run_once(command, env)[2])  # warms its caches
            drawn[name] = found.group(1) if found else "?"
        times = {name: [] for name in commands}
        memory = {name: [] for name in commands}
        for _ in range(args.runs):
            for name, command in commands.items():
                t, m, _ = run_once(command, env)
                times[name].append(t)
                memory[name].append(m)
        t = {name: statistics.median(v) for name, v in times.items()}
        m = {name: max(v) for name, v in memory.items()}

        w, h = sizes[0]
        proc = subprocess.Popen([seasons, "--data-dir", data, "--width", w, "--height", h],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(3.0)  # past the fade-in
        before, t0 = cpu_seconds(proc.pid), time.monotonic()
        time.sleep(args.idle_seconds)
        idle = (cpu_seconds(proc.pid) - before) / (time.monotonic() - t0)
        proc.terminate()
        proc.wait()

        moment, fade = animated_cpu(seasons, env)

        # The replay is short (a fraction of a second), so one run says more of the machine than
        # of the game: the median of five fresh installs, the two ways taking turns.
        rates = {"": [], "--jobs 1": []}
        for _ in range(5):
            for jobs in rates:
                verify = tempfile.mkdtemp(prefix="seasons-verify-")
                t0 = time.monotonic()
                out = subprocess.run([seasons, "--verify-solutions", "--data-dir", verify] +
                                     jobs.split(), capture_output=True, text=True, env=env).stdout
                wall = time.monotonic() - t0
                shutil.rmtree(verify, ignore_errors=True)
                played = re.search(r"([0-9.]+) s of play", out)
                rates[jobs].append(float(played.group(1)) / wall if played else float("nan"))
        replay = statistics.median(rates[""])
        replay_one = statistics.median(rates["--jobs 1"])

        scenes = scene_memory(seasons, env, args.scene_runs)
    finally:
        shutil.rmtree(data, ignore_errors=True)
        if server:
            server.terminate()
            server.wait()

    print(f"window start-up: {args.runs} alternating runs, medians (memory: the highest peak);"
          f" load average {load_before} before, {load_average()} after")
    for w, h in sizes:
        size = f"{w}x{h}"
        print(f"-- {size}: game drew through {drawn[f'game software {size}']} and"
              f" {drawn[f'game gl {size}']}, bare through {drawn[f'bare software {size}']} and"
              f" {drawn[f'bare gl {size}']}")
        ratio_rows([(f"software {size}", f"game software {size}", f"bare software {size}"),
                    (f"OpenGL {size}", f"game gl {size}", f"bare gl {size}"),
                    (f"OpenGL {size} vs bare + picture", f"game gl {size}",
                     f"bare gl picture {size}")], t, m)
    print(f"{'idle CPU on Level 1 (' + sizes[0][0] + 'x' + sizes[0][1] + ')':<50}"
          f"{idle * 100:>9.2f}%{'0%':>12}")
    print(f"{'solution replay (--verify-solutions)':<50}{replay:>9.0f}x{'real time':>12}")
    print(f"{'  the same in one process (--jobs 1)':<50}{replay_one:>9.0f}x{'real time':>12}")
    if moment is None:
        print("animated frames: not measured (no xdotool; scripts/install-deps installs it)")
    else:
        print(f"{'solved moment CPU, software 1080x1920 (2.5 s)':<50}{moment * 100:>9.1f}%"
              f"{'<= 25%':>12}")
        print(f"{'fade to Level 2 CPU, software 1080x1920 (2 s)':<50}{fade * 100:>9.1f}%"
              f"{'<= 25%':>12}")
    size = "x".join(SCENE_SIZE)
    print(f"-- peak memory on each scene at {size}, software renderer ({args.scene_runs} runs,"
          f" the highest), against the most it may take; the slowest frame drawn on the way")
    print(f"{'figure':<50}{'game':>10}{'target':>12}{'slowest':>10}")
    for label, name in SCENES:
        peak, slowest = scenes[name]
        print(f"{'peak memory, ' + label:<50}{peak:>8.1f}MB{SCENE_TARGET_MB:>10.1f}MB"
              f"{slowest:>8.1f}ms")


if __name__ == "__main__":
    sys.exit(main())
