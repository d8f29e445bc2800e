#!/usr/bin/env python3
"""SIGTERM and SIGINT end the real window within a second, with its files whole; while a
change is not stored (a full disk), SIGTERM asks first.

    signals.py --zubrel PATH sigterm|sigint|sigterm_unstored
"""
import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zubrel_window import WindowGame, Xvfb, check  # noqa: E402


def case(zubrel, work, sig):
    with Xvfb(1920, 1080) as x, WindowGame(zubrel, x, work) as g:
        g.wait_for("room", lambda v: v == "room_Wellcome")
        g.tap("WellcomeButtonSettings")
        g.wait_for("room", lambda v: v == "room_Settings")
        g.tap("SettingsCaptionSlovenscina")
        g.wait_for("SettingsLanguage", lambda v: v == "SL")
        g.key("Escape")  # leaving the settings writes them
        g.wait_for("room", lambda v: v == "room_Wellcome")
        # the script is busy for ten seconds: the window still hears the signal
        g.send("wait 600")
        time.sleep(0.3)
        start = time.monotonic()
        g.signal(sig)
        while g.window_shown() and time.monotonic() - start < 5:
            time.sleep(0.01)
        gone = time.monotonic() - start
        check(gone < 1.0, f"{sig.name} closed the window in {gone:.2f} s")
        # a sanitized build scans for leaks after that, which takes its own while
        rc = g.wait_exit(5)
        took = time.monotonic() - start
        check(rc == 0, f"the game exited cleanly ({rc}) {took:.2f} s after the signal")
    left = sorted(f for f in os.listdir(work) if f not in ("Zubrel.sav", "Zubrel.lock"))
    check(left == [], f"no half-written file is left ({left})")
    saved = open(os.path.join(work, "Zubrel.sav"), encoding="utf-8").read()
    check('SavedSettingsLanguage="SL"' in saved and saved.endswith("\n"),
          "the settings file is whole and holds the change")


SKIPPED = 77


def fill(disk):
    """Takes every byte the disk has left."""
    fd = os.open(os.path.join(disk, "filler"), os.O_WRONLY | os.O_CREAT, 0o600)
    for n in (64 * 1024, 1):
        try:
            while True:
                os.write(fd, b"x" * n)
        except OSError:
            pass
    os.close(fd)


def case_unstored(zubrel, work):
    disk = os.path.join(work, "disk")
    os.mkdir(disk)
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=512k", "tmpfs", disk],
                             capture_output=True, text=True)
    if mounted.returncode != 0:
        print("SKIP: mounting a tmpfs is not permitted here (" + mounted.stderr.strip() +
              "): run the tests as root")
        sys.exit(SKIPPED)
    try:
        with Xvfb(1920, 1080) as x, WindowGame(zubrel, x, disk) as g:
            g.wait_for("room", lambda v: v == "room_Wellcome")
            fill(disk)
            g.tap("WellcomeButtonSettings")
            g.wait_for("room", lambda v: v == "room_Settings")
            g.tap("SettingsCaptionSlovenscina")  # written at once: the disk refuses
            g.wait_for("SettingsLanguage", lambda v: v == "SL")
            g.wait_for("dialog", lambda v: v.startswith(
                "message|Igre ni bilo mogoče shraniti#v " + disk + "/Zubrel.sav:#disk je poln."))
            g.send("ok")
            g.signal(signal.SIGTERM)
            g.wait_for("dialog", lambda v: v.startswith(
                "question|Nekatere spremembe niso shranjene#v " + disk + "/Zubrel.sav"))
            time.sleep(1.0)
            check(g.window_shown(), "the window stays while it asks")
            g.send("answer no")
            os.unlink(os.path.join(disk, "filler"))
            g.wait_for("dialog", lambda v: v == "message|Igra je zdaj shranjena#v " + disk + ".|",
                       seconds=30)
            g.send("ok")
            g.value("room")
            start = time.monotonic()
            g.signal(signal.SIGTERM)
            while g.window_shown() and time.monotonic() - start < 5:
                time.sleep(0.01)
            gone = time.monotonic() - start
            check(gone < 1.0, f"once all is stored SIGTERM closed the window in {gone:.2f} s")
            rc = g.wait_exit(5)
            check(rc == 0, f"the game exited cleanly ({rc})")
        saved = open(os.path.join(disk, "Zubrel.sav"), encoding="utf-8").read()
        check('SavedSettingsLanguage="SL"' in saved, "the settings reached the disk")
    finally:
        subprocess.run(["umount", "-l", disk])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--zubrel", required=True)
    ap.add_argument("case", choices=["sigterm", "sigint", "sigterm_unstored"])
    a = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix="zubrel-window-") as work:
        if a.case == "sigterm_unstored":
            case_unstored(a.zubrel, work)
        else:
            case(a.zubrel, work, signal.SIGTERM if a.case == "sigterm" else signal.SIGINT)


if __name__ == "__main__":
    main()
