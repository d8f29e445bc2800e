#!/usr/bin/env python3
"""The game in a window against the same game headless, and against GNOME Tali, in one run
under one private Xvfb (1920x1080, where the window opens at 516x918):

  - the CPU time (user + system) of one played type 1 game, from the start to the
    save-game screen, in the window against headless;
  - the largest resident size of the process over the whole run, both ways;
  - the time from the start of the process to its window mapped, against Tali's
    (Debian's `tali`; `apt-get install tali` when it is missing, or --no-peer);
  - a first visit in the window (first_visit_bench --window, theme 3): the longest intro
    frame after the first, and the game screen's first frame against its median, by wall
    time, by wall time less the waits for a core, and by CPU time. The middle one is the
    wall time with what other programs on a shared machine add taken out, and the waits for
    the X server left in.

    bench/game/window.py [--zubrel build/rel/src/app/zubrel]
        [--first-visit build/rel/bench/game/first_visit_bench] [--runs 3] [--no-peer]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "window"))
from zubrel_window import Xvfb  # noqa: E402

GAME_ROWS = ["00", "01", "02", "03", "04", "05", "07", "08", "10", "11", "12", "13", "14"]


def game_script():
    lines = ["wait 40", "tap WellcomeButtonGamePlay", "wait 2", "tap ToolbarGameNewN1", "wait 2"]
    for row in GAME_ROWS:
        lines += ["tap ButtonRoll", "wait 50", f"tap Button_1_{row}", "wait 1"]
    lines += ["wait 4", "dump room frames", "quit"]
    return "\n".join(lines) + "\n"


def played(binary, env, headless):
    """CPU seconds, largest resident MB and the room it ended in, for one played game."""
    with tempfile.TemporaryDirectory() as data:
        cmd = [binary, "--script", "-", "--data-dir", data, "--seed", "1", "--offline"]
        if headless:
            cmd.append("--headless")
        proc = subprocess.Popen(cmd, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True)
        proc.stdin.write(game_script())
        proc.stdin.close()
        out = proc.stdout.read()
        proc.stdout.close()
        # reaped here, not by Popen, for the child's own usage
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        room = next((line.split("=", 1)[1] for line in out.splitlines()
                     if line.startswith("room=")), "?")
        frames = next((line.split("=", 1)[1] for line in out.splitlines()
                       if line.startswith("frames=")), "?")
        return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024, room, frames


def to_mapped(cmd, name, env):
    """Seconds from the start of the process until xdotool finds its window visible."""
    t0 = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                                   env=env, capture_output=True, text=True).stdout.split()
            if found:
                return time.monotonic() - t0
            if proc.poll() is not None:
                raise SystemExit(f"{cmd[0]} ended before its window showed")
            if time.monotonic() - t0 > 60:
                raise SystemExit(f"no window of {cmd[0]}")
            time.sleep(0.005)
    finally:
        proc.kill()
        proc.wait()


FIGURES = re.compile(r"longest intro frame after the first ([0-9.]+) ms; game screen first "
                     r"([0-9.]+) ms, longest ([0-9.]+) ms, median ([0-9.]+) ms")


def first_visit(binary, env):
    """By wall time, less the waits for a core, and by CPU time: (longest intro frame after
    the first, longest game frame / median)."""
    out = subprocess.run([binary, "--window"], env=env, capture_output=True, text=True,
                         check=True).stdout
    wall_intro = float(re.search(r"longest after the first: +([0-9.]+) ms", out).group(1))
    wall_ratio = float(re.search(r"ratio longest / median: +([0-9.]+)", out).group(1))
    figures = {"wall": (wall_intro, wall_ratio)}
    for line in out.splitlines():
        m = FIGURES.search(line)
        if not m:
            continue
        intro, _, longest, median = (float(g) for g in m.groups())
        key = "cpu" if line.startswith("by CPU time") else "ready"
        figures[key] = (intro, longest / median)
    return figures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--zubrel", default="build/rel/src/app/zubrel")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--no-peer", action="store_true")
    ap.add_argument("--first-visit", default="build/rel/bench/game/first_visit_bench")
    args = ap.parse_args()
    tali = shutil.which("tali") or (os.path.exists("/usr/games/tali") and "/usr/games/tali")
    if not args.no_peer and not tali:
        raise SystemExit("tali is missing: apt-get install tali (or --no-peer)")
    print(f"load average {os.getloadavg()[0]:.1f}")
    with Xvfb(1920, 1080) as x:
        env = x.env()
        for run in range(1, args.runs + 1):
            cpu_h, rss_h, room_h, _ = played(args.zubrel, env, True)
            cpu_w, rss_w, room_w, frames = played(args.zubrel, env, False)
            if room_h != "room_GameSave" or room_w != "room_GameSave":
                raise SystemExit(f"the game ended on {room_h} / {room_w}, not the save screen")
            print(f"run {run}: played game ({frames} frames in the window) CPU "
                  f"window {cpu_w:.2f} s / headless {cpu_h:.2f} s = {cpu_w / cpu_h:.2f}; "
                  f"largest RSS window {rss_w:.0f} MB, headless {rss_h:.0f} MB")
            with tempfile.TemporaryDirectory() as data:
                ours = to_mapped([args.zubrel, "--data-dir", data, "--offline"], "^Zubrel$", env)
            line = f"run {run}: start to mapped window {ours * 1000:.0f} ms"
            if not args.no_peer:
                peer = to_mapped([tali], "^Tali$", env)
                line += f", Tali {peer * 1000:.0f} ms, ratio {ours / peer:.2f}"
            print(line)
            if os.path.exists(args.first_visit):
                f = first_visit(args.first_visit, env)
                print(f"run {run}: first visit, longest intro frame after the first "
                      f"{f['wall'][0]:.1f} ms wall / {f['ready'][0]:.1f} ms less the waits for "
                      f"a core / {f['cpu'][0]:.1f} ms CPU; longest game screen frame / median "
                      f"{f['wall'][1]:.1f} / {f['ready'][1]:.1f} / {f['cpu'][1]:.1f}")
    print(f"load average {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    main()
