"""The real zubrel in a real window under a private Xvfb, driven by real X events.

    with Xvfb(1920, 1080) as x:
        with WindowGame(zubrel, x, data_dir) as g:
            g.tap("ButtonRoll")            # an X pointer click at the control's centre
            g.wait_for("NumberRolls", lambda v: v == "1")
            g.key("space")                 # an X key press (xdotool's key names)

The game plays its script from a pipe (--script -) beside the window's own input, so the
test reads the game's state with `dump` while X delivers the pointer and the keys through
SDL's event queue. Nothing here bypasses it: commands sent with send() are the script's.
"""
import glob
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zlib

SCREEN_W, SCREEN_H = 720, 1280


def need(tool):
    if shutil.which(tool) is None:
        raise SystemExit(f"{tool} is missing: run scripts/setup")


class Xvfb:
    """An X server of its own on a free display (Xvfb picks it: -displayfd)."""

    def __init__(self, width, height, extra_env=None, window_manager=False):
        need("Xvfb")
        need("xdotool")
        self.width, self.height = width, height
        self.extra_env = extra_env or {}
        self.proc = None
        self.wm = None
        self.want_wm = window_manager
        self.display = None

    def __enter__(self):
        rfd, wfd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(wfd), "-screen", "0", f"{self.width}x{self.height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(wfd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(wfd)
        number = b""
        deadline = time.time() + 20
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([rfd], [], [], max(0.0, deadline - time.time()))
            if not ready:
                self.__exit__(None, None, None)
                raise SystemExit("Xvfb did not start")
            chunk = os.read(rfd, 64)
            if not chunk:
                self.__exit__(None, None, None)
                raise SystemExit("Xvfb ended before naming its display")
            number += chunk
        os.close(rfd)
        self.display = ":" + number.decode().strip()
        if self.want_wm:
            self._start_wm()
        return self

    def _start_wm(self):
        """Openbox, for what needs a window manager (fullscreen); it names a file once ready."""
        need("openbox")
        self.wm_dir = tempfile.TemporaryDirectory(prefix="zubrel-wm-")
        ready = os.path.join(self.wm_dir.name, "ready")
        env = self.env()
        env["HOME"] = self.wm_dir.name  # no settings of the user's
        env["XDG_CONFIG_HOME"] = self.wm_dir.name
        self.wm = subprocess.Popen(["openbox", "--sm-disable", "--startup", f"touch {ready}"],
                                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 20
        while not os.path.exists(ready):
            if self.wm.poll() is not None or time.time() > deadline:
                self.__exit__(None, None, None)
                raise SystemExit("openbox did not start")
            time.sleep(0.05)

    def __exit__(self, *exc):
        for p in (self.wm, self.proc):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        if self.wm:
            self.wm_dir.cleanup()

    def env(self):
        env = dict(os.environ)
        env.update({"DISPLAY": self.display, "SDL_VIDEODRIVER": "x11"})
        env.pop("WAYLAND_DISPLAY", None)
        env.update(self.extra_env)
        return env

    def xdotool(self, *args):
        out = subprocess.run(["xdotool", *map(str, args)], env=self.env(), check=True,
                             capture_output=True, text=True, timeout=20)
        return out.stdout


def sanitizer_env(binary):
    """Under Xvfb the window's GL comes from Mesa's software driver, which SDL loads and
    unloads again at exit with its allocations still held: the leak checker of a
    sanitized build then blames memory nobody can free. Kept loaded for the whole run
    (after the sanitizer's runtime, which must come first), its memory stays reachable
    and the game's own leaks are still found."""
    try:
        libs = subprocess.run(["ldd", binary], capture_output=True, text=True).stdout
    except OSError:
        return {}
    asan = [line.split("=>")[1].split()[0] for line in libs.splitlines()
            if "libasan" in line and "=>" in line]
    driver = [p for p in glob.glob("/usr/lib/*/dri/swrast_dri.so") if os.path.exists(p)]
    if not asan or not driver:
        return {}
    return {"LD_PRELOAD": f"{asan[0]} {driver[0]}"}


class WindowGame:
    """The binary in its window, its script fed through a pipe."""

    def __init__(self, binary, xvfb, data_dir, args=(), seed=1, offline=True):
        self.x = xvfb
        cmd = [binary, "--script", "-", "--data-dir", data_dir, "--seed", str(seed), *args]
        if offline:
            cmd.append("--offline")
        env = xvfb.env()
        env.update(sanitizer_env(binary))
        self.proc = subprocess.Popen(cmd, env=env, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=sys.stderr, text=True,
                                     bufsize=1)
        self.window = None

    def __enter__(self):
        deadline = time.time() + 30
        while self.window is None:
            if self.proc.poll() is not None:
                raise SystemExit(f"zubrel ended with {self.proc.returncode} before its window")
            try:
                found = self.x.xdotool("search", "--onlyvisible", "--name", "^Zubrel$").split()
                self.window = found[0] if found else None
            except subprocess.CalledProcessError:
                pass
            if time.time() > deadline:
                raise SystemExit("no Zubrel window appeared")
            time.sleep(0.1)
        # without a window manager nobody gives it the keyboard
        self.x.xdotool("windowfocus", "--sync", self.window)
        self.value("room")  # the first frames have run
        return self

    def __exit__(self, exc_type, *exc):
        if self.proc.poll() is None:
            try:
                self.proc.stdin.close()  # the end of the script ends the game
            except OSError:
                pass
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if exc_type is None and self.proc.returncode != 0:
            raise AssertionError(f"zubrel exited with {self.proc.returncode}")

    # --- the script's side: reading the state -------------------------------------------
    def send(self, *commands):
        for c in commands:
            self.proc.stdin.write(c + "\n")
        self.proc.stdin.flush()

    def _line(self):
        line = self.proc.stdout.readline()
        if not line:
            raise SystemExit(f"the game ended (exit {self.proc.wait()})")
        return line.rstrip("\n")

    def dump(self, *names):
        self.send("dump " + " ".join(names))
        out = {}
        while len(out) < len(names):
            key, _, value = self._line().partition("=")
            out[key] = value
        return out

    def value(self, name):
        return self.dump(name)[name]

    def wait_for(self, name, check, seconds=10):
        """Lets frames pass until the field passes check; X events arrive meanwhile."""
        deadline = time.time() + seconds
        while True:
            v = self.value(name)
            if check(v):
                return v
            if time.time() > deadline:
                raise AssertionError(f"{name} stayed {v!r}")
            self.send("wait 2")

    def settle(self, frames=12):
        """Gives the window time to take every X event sent so far."""
        self.send(f"wait {frames}")
        self.value("room")

    def area(self, name, k=0):
        """The control's tap area on the 720x1280 screen: x, y, w, h."""
        self.send(f"area {name} {k}")
        key, _, value = self._line().partition("=")
        if key != "area":
            raise AssertionError(f"area {name}: {key}={value}")
        return tuple(float(v) for v in value.split())

    def frames(self):
        """Frames the window has drawn so far: it goes on while the game waits."""
        return int(self.value("frames"))

    def x_geometry(self):
        """The window as the X server has it: x, y, width, height."""
        out = self.x.xdotool("getwindowgeometry", "--shell", self.window)
        v = dict(line.split("=", 1) for line in out.split())
        return int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"])

    def wait_x_size(self, w, h, seconds=10):
        """Until the X server has the window at that size (a window manager answers
        fullscreen in its own time, and SDL may name the new size first), then until the
        game has taken the news."""
        deadline = time.time() + seconds
        while self.x_geometry()[2:] != (w, h):
            if time.time() > deadline:
                raise AssertionError(f"the X window stayed {self.x_geometry()}")
            time.sleep(0.05)
        self.wait_for("window", lambda v: v == f"{w}x{h}")
        self.settle()

    def window_size(self):
        w, _, h = self.value("window").partition("x")
        return int(w), int(h)

    # --- the desktop's side: real X input ----------------------------------------------
    def to_window(self, sx, sy):
        """Where a screen point lies in the window, letterboxed to fit: the test's own
        expectation, independent of the game's."""
        ww, wh = self.window_size()
        scale = min(ww / SCREEN_W, wh / SCREEN_H)
        ox = (ww - SCREEN_W * scale) / 2
        oy = (wh - SCREEN_H * scale) / 2
        return round(ox + sx * scale), round(oy + sy * scale)

    def click_window(self, wx, wy):
        """A real click at a point of the window (window pixels)."""
        self.x.xdotool("mousemove", "--window", self.window, wx, wy, "click", "1")

    def click(self, sx, sy):
        self.click_window(*self.to_window(sx, sy))

    def tap(self, name, k=0):
        x, y, w, h = self.area(name, k)
        self.click(x + w / 2, y + h / 2)

    def key(self, *names):
        """Real key presses (xdotool names: space, Return, Escape, BackSpace, ctrl+z, F11,
        Left, 1 ...) to the focused window."""
        self.x.xdotool("key", "--delay", "40", *names)

    def resize(self, w, h):
        self.x.xdotool("windowsize", "--sync", self.window, w, h)
        self.wait_for("window", lambda v: v == f"{w}x{h}")

    def window_shown(self):
        try:
            return self.window in self.x.xdotool("search", "--name", "^Zubrel$").split()
        except subprocess.CalledProcessError:  # no window matched
            return False

    def signal(self, sig=signal.SIGTERM):
        self.proc.send_signal(sig)

    def wait_exit(self, seconds):
        """The exit code, or None when the game is still running after seconds."""
        try:
            return self.proc.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None


def read_png(path):
    """A PNG the game wrote (8-bit RGB or RGBA, not interlaced): width, height and rows of
    (r, g, b) tuples."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError(f"{path} is not a PNG")
    pos, idat, head = 8, b"", None
    while pos < len(data):
        n = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            head = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    w, h = int.from_bytes(head[0:4], "big"), int.from_bytes(head[4:8], "big")
    depth, colour, interlace = head[8], head[9], head[12]
    if depth != 8 or colour not in (2, 6) or interlace:
        raise AssertionError(f"{path}: a PNG kind this reader does not know")
    bpp = 3 if colour == 2 else 4
    raw, stride, prev, rows = zlib.decompress(idat), w * bpp, bytearray(w * bpp), []
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return w, h, rows


def check(cond, what):
    if not cond:
        raise AssertionError(what)
    passed(what)


def passed(what):
    """Logs a step whose condition a wait_for before it already held the test to."""
    print("ok:", what, flush=True)
