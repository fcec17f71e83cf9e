#!/usr/bin/env python3
"""Typing cost, idle cost and memory of Velotra beside FeatherPad and Mousepad.

Each editor runs alone on a private X server (Xvfb), on a fresh copy of the same
17,400-character Arabic document, in a 486x322 window, with its own empty HOME
and XDG folders. The rounds are interleaved (Velotra, FeatherPad, Mousepad,
Velotra, ...) and the table gives the median of the rounds.

One session per editor and round:
  start, wait for the window, resize, focus, settle
  100 keys at the slow rate (warm-up)           -> anonymous memory "after 100"
  500 keys at the fast rate (~140 keys/s)       -> CPU per key
  500 keys at the slow rate (~19 keys/s)        -> CPU per key
  20 s without input, window focused            -> CPU ms/s, wake-ups/s
  900 keys at the fast rate (2,000 in all)      -> anonymous memory "after 2,000"
After every typing phase the script checks that the keys arrived: Velotra's
autosave file (VELOTRA_HOME/data/vltrsave.dat) must have grown by exactly the
keys typed; a peer saves with ctrl+s (outside the measured span) and its file
must have grown by as much. A phase whose keys did not all arrive is reported
as failed and left out of the figures.

CPU is the editor process's own time (all its threads, from
/proc/PID/task/*/schedstat in ns; /proc/PID/stat is the fallback when a thread
ended during the span). Wake-ups are the voluntary and involuntary context
switches of all its threads. The X server's CPU per key is shown apart.

Needs the Debian packages xvfb, xdotool, featherpad and mousepad (and
x11-apps or imagemagick only for --screenshot). It installs nothing.

Usage:
  bench/peer_typing.py [--velotra build-rel/velotra] [--rounds 3] [--only velotra,featherpad]
                       [--idle 20] [--screenshot shot.png] [--keep]
The Velotra program may also be named by the environment variable VELOTRA.
"""

import argparse
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

WINDOW_W, WINDOW_H = 486, 322
DOC_CHARS = 17400
FAST_RATE = 140.0      # keys/s
SLOW_RATE = 19.0
CLK_TCK = os.sysconf("SC_CLK_TCK")

NEEDED = {  # program -> Debian package
    "Xvfb": "xvfb",
    "xdotool": "xdotool",
    "featherpad": "featherpad",
    "mousepad": "mousepad",
}


def die(message):
    print("peer_typing: " + message, file=sys.stderr)
    sys.exit(2)


def log(message):
    print("[%s] %s" % (time.strftime("%H:%M:%S"), message), file=sys.stderr, flush=True)


# ---------------------------------------------------------------- inputs

ARABIC_WORDS = (
    "مرحبا كيف حالك انا بخير الحمد لله شكرا كثير وين انت الحين في البيت بالشغل "
    "متى تجي بكرة ان شاء الله اليوم الصبح بالليل تمام طيب يلا نشوفك قريب "
    "والله صح اكيد ممكن نروح السوق نتغدى مع الشباب عندي اجتماع بعد شوي "
    "ما عليه خلاص اتفقنا سلم على الاهل الجو حلو حار مرة السيارة خربت "
    "ابغى اكلمك ضروري رسالة اتصل فيني لما توصل الطريق زحمة وصلت البيت "
    "مبروك عيد سعيد رمضان كريم جمعة مباركة الله يعطيك العافية تصبح على خير"
).split()

LATIN_WORDS = (
    "salam kifak ana bkhair shukran wein enta alheen fel beit bokra inshallah "
    "tamam yalla nshoofak qareeb wallah akeed mumkin nrooh souq maa shabab "
    "khalas ittafaqna sallim ala ahl aljaw helw har marra sayyara abgha "
    "akallmak darouri risala ittasil wasalt mabrook eid saeed ramadan kareem"
).split()


def arabic_document(chars=DOC_CHARS, seed=21):
    """Chat lines of 3 to 12 words, some with a question mark, until `chars`."""
    rng = random.Random(seed)
    lines, total = [], 0
    while True:
        words = [rng.choice(ARABIC_WORDS) for _ in range(rng.randint(3, 12))]
        line = " ".join(words) + rng.choice(("", "", "", " ؟", " !", "."))
        if total + len(line) + 1 > chars:
            tail = chars - total - 1
            if tail > 0:
                lines.append(line[:tail].rstrip() or "ا")
            break
        lines.append(line)
        total += len(line) + 1
    text = "\n".join(lines) + "\n"
    # pad or cut to exactly `chars` (the cut above may leave it a little short)
    if len(text) < chars:
        text = text[:-1] + "ب" * (chars - len(text)) + "\n"
    return text[:chars - 1] + "\n"


def latin_keys(count, seed):
    """`count` keys of lowercase ASCII words and single spaces."""
    rng = random.Random(seed)
    out = []
    while len(out) < count:
        out.extend(rng.choice(LATIN_WORDS))
        out.append(" ")
    keys = "".join(out[:count])
    return keys if not keys.endswith(" ") else keys[:-1] + "a"


# ---------------------------------------------------------------- /proc readers

def tasks(pid):
    try:
        return os.listdir("/proc/%d/task" % pid)
    except OSError:
        return []


def thread_counters(pid):
    """{tid: (name, CPU ns, context switches)} of every live thread."""
    out = {}
    for tid in tasks(pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                cpu = int(f.read().split()[0])
            name, switches = "?", 0
            with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
                for line in f:
                    if line.startswith("Name:"):
                        name = line[5:].strip() or "?"
                    elif line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
            out[tid] = (name, cpu, switches)
        except (OSError, ValueError, IndexError):
            pass  # the thread ended meanwhile
    return out


def cpu_stat_ns(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # fields[0] is the state (field 3); utime and stime are fields 14 and 15
    return (int(fields[11]) + int(fields[12])) * 1_000_000_000 // CLK_TCK


def rss_anon_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("RssAnon:"):
                return int(line.split()[1])
    return None


class CpuSpan:
    """CPU time and context switches of one process over a span, all threads.

    Counted per thread, so that a thread ending during the span takes only its
    own share away. Its CPU time is still in /proc/PID/stat (at clock-tick
    resolution), which is used then; its switches in the span are lost, so the
    wake-ups are a lower bound when `ended` is not 0.
    """

    def __init__(self, pid):
        self.pid = pid
        self.threads0, self.stat0 = thread_counters(pid), cpu_stat_ns(pid)
        self.t0 = time.monotonic()

    def end(self):
        threads1, stat = thread_counters(self.pid), cpu_stat_ns(self.pid) - self.stat0
        self.seconds = time.monotonic() - self.t0
        sched, switches, by_name = 0, 0, {}
        for tid, (name, cpu, count) in threads1.items():
            _, cpu0, count0 = self.threads0.get(tid, (name, 0, 0))
            sched += cpu - cpu0
            switches += count - count0
            by_name[name] = by_name.get(name, 0) + count - count0
        self.ended = len(set(self.threads0) - set(threads1))
        self.switches_by_name = by_name
        # A thread born and ended within the span shows only in /proc/PID/stat.
        tick = 1_000_000_000 // CLK_TCK
        cpu = max(sched, stat) if self.ended or stat > sched + 2 * tick else sched
        return cpu, switches, self.seconds


# ---------------------------------------------------------------- X server

def free_display(start=91):
    for n in range(start, start + 60):
        if not os.path.exists("/tmp/.X%d-lock" % n) and not os.path.exists("/tmp/.X11-unix/X%d" % n):
            return n
    die("no free X display number from :%d on" % start)


def xdotool(*args, env, check=True, timeout=60):
    result = subprocess.run(["xdotool", *map(str, args)], env=env, capture_output=True, text=True, timeout=timeout)
    if check and result.returncode != 0:
        raise RuntimeError("xdotool %s: %s" % (" ".join(map(str, args)), result.stderr.strip()))
    return result.stdout.strip()


def calibrate_delays(env, rates):
    """xdotool --delay values that give `rates` keys per second on this X server.

    xdotool sleeps half the delay per key (key down and key up share it) and adds
    its own round trips; both are measured here by typing into the root window,
    where no client listens.
    """
    keys = latin_keys(120, 7)
    timings = []
    for delay in (4, 40):
        t0 = time.monotonic()
        xdotool("type", "--delay", delay, keys, env=env, timeout=120)
        timings.append(((time.monotonic() - t0) * 1000 / len(keys), delay))
    # per key = a * delay + b
    (t1, d1), (t2, d2) = timings
    a = (t2 - t1) / (d2 - d1)
    b = t1 - a * d1
    return {rate: max(0, round((1000.0 / rate - b) / a)) for rate in rates}


def window_geometry(window, env):
    out = xdotool("getwindowgeometry", "--shell", window, env=env)
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(values["WIDTH"]), int(values["HEIGHT"])


# ---------------------------------------------------------------- editors

def typed_length(text):
    """Characters other than line breaks: what the typed keys add to.

    Line breaks are left out because an editor may add one at the end when it
    saves (FeatherPad does, into the document), and the keys typed hold none.
    """
    return len(text) - text.count("\n") - text.count("\r")


def read_text(path):
    data = open(path, "rb").read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        text = data.decode("cp1256", errors="replace")
    return text[1:] if text.startswith("\ufeff") else text


def settled_length(path):
    """The typed length of a file once it has stopped changing (at most 10 s)."""
    last, stable_since = None, time.monotonic()
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        try:
            length = typed_length(read_text(path))
        except OSError:
            length = None
        if length != last:
            last, stable_since = length, time.monotonic()
        elif time.monotonic() - stable_since > 0.6:
            break
        time.sleep(0.1)
    return last


class Editor:
    name = ""

    def __init__(self, root, document, xenv):
        self.root = os.path.join(root, self.name.lower())
        shutil.rmtree(self.root, ignore_errors=True)
        home = os.path.join(self.root, "home")
        for sub in ("home", "config", "data", "cache", "runtime"):
            os.makedirs(os.path.join(self.root, sub), mode=0o700)
        os.chmod(os.path.join(self.root, "runtime"), 0o700)
        self.file = os.path.join(self.root, "chat.txt")
        with open(self.file, "w", encoding="utf-8", newline="\n") as f:
            f.write(document)
        self.env = dict(xenv)
        self.env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(self.root, "config"),
                        XDG_DATA_HOME=os.path.join(self.root, "data"),
                        XDG_CACHE_HOME=os.path.join(self.root, "cache"),
                        XDG_RUNTIME_DIR=os.path.join(self.root, "runtime"),
                        LANG="C.UTF-8", LC_ALL="C.UTF-8")
        for key in ("DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER", "QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP",
                    "GTK_MODULES", "WAYLAND_DISPLAY"):
            self.env.pop(key, None)
        self.proc = None
        self.window = None

    def command(self):
        raise NotImplementedError

    def find_window(self, deadline):
        raise NotImplementedError

    def start(self):
        self.proc = subprocess.Popen(self.command(), env=self.env, cwd=self.root, stdout=subprocess.DEVNULL,
                                     stderr=open(os.path.join(self.root, "stderr.log"), "w"),
                                     start_new_session=True)
        self.window = self.find_window(time.monotonic() + 60)
        if self.window is None:
            raise RuntimeError("%s: no main window within 60 s" % self.name)
        xdotool("windowsize", self.window, WINDOW_W, WINDOW_H, env=self.env)
        time.sleep(1.0)
        self.focus()
        time.sleep(0.5)
        # Type at the end of the document in every editor (each puts the caret elsewhere on opening).
        xdotool("key", "--clearmodifiers", "ctrl+End", env=self.env)
        time.sleep(2.0)  # let start-up work (autosave, spell loading, caches) finish
        self.size = window_geometry(self.window, self.env)

    def stderr_tail(self, lines=3):
        try:
            with open(os.path.join(self.root, "stderr.log"), errors="replace") as f:
                return " | ".join(line.strip() for line in f.readlines()[-lines:]) or "no output"
        except OSError:
            return "no output"

    def focus(self):
        xdotool("windowfocus", "--sync", self.window, env=self.env, timeout=10)

    def visible_windows(self, name_regex):
        out = xdotool("search", "--onlyvisible", "--pid", self.proc.pid, "--name", name_regex,
                      env=self.env, check=False)
        return [w for w in out.split() if w]

    def largest_window(self, name_regex, deadline, min_w=300, min_h=200):
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise RuntimeError("%s exited with %s at start: %s" % (self.name, self.proc.returncode,
                                                                     self.stderr_tail()))
            best = None
            for w in self.visible_windows(name_regex):
                try:
                    width, height = window_geometry(w, self.env)
                except (RuntimeError, KeyError):
                    continue
                if width >= min_w and height >= min_h and (best is None or width * height > best[0]):
                    best = (width * height, w)
            if best:
                return best[1]
            time.sleep(0.2)
        return None

    def text_length(self):
        """Characters of the text as the editor holds it now (after a save for the peers)."""
        raise NotImplementedError

    def initial_length(self):
        """Characters of the text before any key, as text_length counts them."""
        return typed_length(read_text(self.file))

    def type_keys(self, keys, delay_ms):
        xdotool("type", "--delay", delay_ms, keys, env=self.env, timeout=600)

    def stop(self):
        if self.proc and self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()


class Velotra(Editor):
    name = "Velotra"

    def __init__(self, root, document, xenv, program):
        super().__init__(root, document, xenv)
        self.program = program
        self.home = os.path.join(self.root, "program")
        os.makedirs(self.home)
        self.env["VELOTRA_HOME"] = self.home
        self.autosave = os.path.join(self.home, "data", "vltrsave.dat")

    def command(self):
        return [self.program, self.file]

    def find_window(self, deadline):
        # The splash carries the same title; it is frameless and gone once the
        # main window takes input. Wait for the splash to go, then take the main window.
        window = self.largest_window("Velotra", deadline)
        while window and time.monotonic() < deadline:
            shown = self.visible_windows("Velotra")
            if len(shown) == 1:
                return shown[0]
            time.sleep(0.2)
        return window

    def initial_length(self):
        # Opening a document writes no autosave; when there is one, it is the baseline.
        return typed_length(read_text(self.autosave)) if os.path.exists(self.autosave) \
            else typed_length(read_text(self.file))

    def text_length(self):
        # The autosave is written off the UI thread; wait until it stops changing.
        return settled_length(self.autosave)


class Peer(Editor):
    def text_length(self):
        xdotool("key", "--clearmodifiers", "ctrl+s", env=self.env)
        return settled_length(self.file)


class FeatherPad(Peer):
    name = "FeatherPad"

    def command(self):
        return ["featherpad", "--standalone", self.file]

    def find_window(self, deadline):
        return self.largest_window("chat.txt|FeatherPad", deadline)


class Mousepad(Peer):
    name = "Mousepad"

    def command(self):
        return ["mousepad", "--disable-server", self.file]

    def __init__(self, root, document, xenv):
        super().__init__(root, document, xenv)
        self.env["GSETTINGS_BACKEND"] = "memory"  # no dconf, no user settings
        self.env["NO_AT_BRIDGE"] = "1"

    def find_window(self, deadline):
        return self.largest_window("chat.txt|Mousepad", deadline)


# ---------------------------------------------------------------- one session

def typing_phase(editor, keys, delay_ms, xserver_pid, result, label):
    before = editor.expected
    editor.focus()
    time.sleep(0.5)
    span = CpuSpan(editor.proc.pid)
    xspan = CpuSpan(xserver_pid)
    t0 = time.monotonic()
    editor.type_keys(keys, delay_ms)
    typing_seconds = time.monotonic() - t0
    time.sleep(1.0)  # the editor finishes the queued keys and their repaints
    cpu, _, _ = span.end()
    xcpu, _, _ = xspan.end()
    after = editor.text_length()
    landed = after - before if after is not None else None
    ok = landed == len(keys)
    if after is not None:
        editor.expected = after
    result[label] = dict(ok=ok, keys=len(keys), landed=landed, cpu_ns=cpu, xcpu_ns=xcpu,
                         rate=len(keys) / typing_seconds)
    log("  %-10s %s: %d keys, %s landed, %.2f keys/s, %.3f ms CPU/key, X %.3f ms/key%s" % (
        editor.name, label, len(keys), landed, len(keys) / typing_seconds, cpu / 1e6 / len(keys),
        xcpu / 1e6 / len(keys), "" if ok else "  FAILED: keys did not all arrive"))
    return ok


def session(editor, xserver_pid, round_no, idle_seconds, delays, screenshot=None, settle_seconds=3.0):
    result = dict(editor=editor.name, round=round_no, load=os.getloadavg()[0])
    try:
        editor.start()
    except RuntimeError as e:
        # Nothing typed yet: one more start on the same copy (FeatherPad once
        # aborted at start on this machine, and ran at the next attempt).
        log("  %s did not start (%s); once more" % (editor.name, e))
        editor.stop()
        time.sleep(2)
        result["restarted"] = str(e)
        editor.start()
    try:
        result["size"] = editor.size
        editor.expected = editor.initial_length()
        seed = 1000 * round_no
        typing_phase(editor, latin_keys(100, seed + 1), delays[SLOW_RATE], xserver_pid, result, "warmup100")
        time.sleep(1.0)
        result["anon100_kib"] = rss_anon_kib(editor.proc.pid)
        typing_phase(editor, latin_keys(500, seed + 2), delays[FAST_RATE], xserver_pid, result, "fast")
        typing_phase(editor, latin_keys(500, seed + 3), delays[SLOW_RATE], xserver_pid, result, "slow")
        if screenshot:
            subprocess.run(["import", "-window", "root", screenshot], env=editor.env, check=False)
            log("  screenshot: %s" % screenshot)
        editor.focus()
        time.sleep(settle_seconds)  # let the last save and repaints settle before the idle span
        span = CpuSpan(editor.proc.pid)
        time.sleep(idle_seconds)
        cpu, switches, seconds = span.end()
        busy = sorted(((v / seconds, n) for n, v in span.switches_by_name.items()), reverse=True)
        result["idle_threads"] = ", ".join("%s %.1f" % (n, v) for v, n in busy if v >= 0.05)
        if span.ended:
            result["idle_threads"] += "; %d thread(s) ended in the span (their wake-ups not counted)" % span.ended
        result["idle_ms_per_s"] = cpu / 1e6 / seconds
        result["wakeups_per_s"] = switches / seconds
        log("  %-10s idle: %.3f ms CPU/s, %.1f wake-ups/s over %.1f s (per thread: %s)" % (
            editor.name, cpu / 1e6 / seconds, switches / seconds, seconds, result["idle_threads"] or "none"))
        typing_phase(editor, latin_keys(900, seed + 4), delays[FAST_RATE], xserver_pid, result, "to2000")
        time.sleep(1.0)
        result["anon2000_kib"] = rss_anon_kib(editor.proc.pid)
        result["all_landed"] = all(result[k]["ok"] for k in ("warmup100", "fast", "slow", "to2000"))
        log("  %-10s anonymous memory: %s KiB after 100 keys, %s KiB after 2,000" % (
            editor.name, result["anon100_kib"], result["anon2000_kib"]))
    finally:
        editor.stop()
    return result


# ---------------------------------------------------------------- table

def median_of(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def fmt(value, pattern):
    return "failed" if value is None else pattern % value


def ratio(value, base):
    if value is None or base is None or base == 0:
        return ""
    return " (%.2fx)" % (value / base)


def table(results, names, load_start, load_end, display, rounds, delays):
    def figures(name, getter):
        return [getter(r) for r in results if r["editor"] == name]

    def cpu_per_key(phase):
        def get(r):
            p = r.get(phase)
            return p["cpu_ns"] / 1e6 / p["keys"] if p and p["ok"] else None
        return get

    def xcpu_per_key(phase):
        def get(r):
            p = r.get(phase)
            return p["xcpu_ns"] / 1e6 / p["keys"] if p and p["ok"] else None
        return get

    def rate(phase):
        def get(r):
            p = r.get(phase)
            return p["rate"] if p and p["ok"] else None
        return get

    def anon(key):
        return lambda r: r[key] / 1024 if r.get(key) is not None and r.get("all_landed") else None

    def growth(r):
        if r.get("anon100_kib") is None or r.get("anon2000_kib") is None or not r.get("all_landed"):
            return None
        return (r["anon2000_kib"] - r["anon100_kib"]) / 1024

    rows = [
        ("CPU per key, ~140 keys/s (500 keys)", cpu_per_key("fast"), "%.3f ms", True),
        ("  typing rate reached", rate("fast"), "%.0f keys/s", False),
        ("  X server CPU per key", xcpu_per_key("fast"), "%.3f ms", True),
        ("CPU per key, ~19 keys/s (500 keys)", cpu_per_key("slow"), "%.3f ms", True),
        ("  typing rate reached", rate("slow"), "%.1f keys/s", False),
        ("  X server CPU per key", xcpu_per_key("slow"), "%.3f ms", True),
        ("idle CPU, window focused", lambda r: r.get("idle_ms_per_s"), "%.3f ms/s", True),
        ("idle wake-ups (context switches, all threads)", lambda r: r.get("wakeups_per_s"), "%.1f /s", True),
        ("anonymous memory after 100 keys", anon("anon100_kib"), "%.1f MiB", True),
        ("anonymous memory after 2,000 keys", anon("anon2000_kib"), "%.1f MiB", True),
        ("growth from 100 to 2,000 keys", growth, "%+.2f MiB", False),
    ]
    lines = ["| median of %d rounds | %s |" % (rounds, " | ".join(names)),
             "|---|%s" % ("---|" * len(names))]
    for label, getter, pattern, with_ratio in rows:
        meds = {n: median_of(figures(n, getter)) for n in names}
        base = meds.get("Velotra")
        cells = []
        for n in names:
            cell = fmt(meds[n], pattern)
            if with_ratio and n != "Velotra" and meds[n] is not None:
                # how Velotra compares: Velotra's figure over the peer's
                cell += ratio(base, meds[n]).replace("x)", "x Velotra/peer)")
            cells.append(cell)
        lines.append("| %s | %s |" % (label, " | ".join(cells)))
    sizes = {n: sorted({"%dx%d" % r["size"] for r in results if r["editor"] == n and "size" in r}) for n in names}
    failed = ["%s round %d %s (%s of %s keys)" % (r["editor"], r["round"], k, r[k]["landed"], r[k]["keys"])
              for r in results for k in ("warmup100", "fast", "slow", "to2000") if k in r and not r[k]["ok"]]
    errors = ["%s round %d: %s" % (r["editor"], r["round"], r["error"]) for r in results if "error" in r]
    notes = [
        "",
        "Document: %d characters of Arabic chat lines (UTF-8, LF); keys: lowercase ASCII words and spaces, "
        "typed with xdotool on Xvfb %s (1280x800x24), no window manager." % (DOC_CHARS, display),
        "Window sizes seen: %s." % ", ".join("%s %s" % (n, "/".join(s)) for n, s in sizes.items()),
        "Ratios in brackets: Velotra's figure divided by the peer's (below 1: Velotra cheaper).",
        "Machine load (uptime) at start: %s" % load_start,
        "Machine load (uptime) at end:   %s" % load_end,
        "Typing phases whose keys did not all arrive (left out): %s" % ("; ".join(failed) or "none"),
    ]
    if errors:
        notes.append("Sessions that failed: %s" % "; ".join(errors))
    restarts = ["%s round %d: %s" % (r["editor"], r["round"], r["restarted"]) for r in results if "restarted" in r]
    if restarts:
        notes.append("Started a second time (the first start failed): %s" % "; ".join(restarts))
    loads = [r["load"] for r in results if "load" in r]
    if loads:
        notes.append("1-minute load at the start of each session: %.2f to %.2f (median %.2f) on %d CPUs" % (
            min(loads), max(loads), statistics.median(loads), os.cpu_count()))
    per_round = ["", "Per round (CPU ms/key fast, slow; idle ms/s; wake-ups/s (per thread); anon MiB 100 -> 2,000; load):"]
    for r in results:
        if "error" in r:
            continue
        f, s = cpu_per_key("fast")(r), cpu_per_key("slow")(r)
        per_round.append("- %s round %d: %s, %s; %s; %s (%s); %s -> %s; %.2f" % (
            r["editor"], r["round"], fmt(f, "%.3f"), fmt(s, "%.3f"), fmt(r.get("idle_ms_per_s"), "%.3f"),
            fmt(r.get("wakeups_per_s"), "%.1f"), r.get("idle_threads") or "-", fmt(anon("anon100_kib")(r), "%.1f"),
            fmt(anon("anon2000_kib")(r), "%.1f"), r["load"]))
    notes.insert(2, "xdotool type --delay: %s." % ", ".join("%d ms for ~%.0f keys/s" % (d, r) for r, d in delays.items()))
    return "\n".join(lines + notes + per_round)


# ---------------------------------------------------------------- main

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    default_velotra = os.environ.get("VELOTRA") or os.path.join(here, "..", "build-rel", "velotra")
    parser.add_argument("--velotra", default=default_velotra, help="the velotra program (default: $VELOTRA or build-rel/velotra)")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--only", default="velotra,featherpad,mousepad", help="comma-separated editors to run")
    parser.add_argument("--idle", type=float, default=20.0, help="seconds of the idle span")
    parser.add_argument("--settle", type=float, default=3.0,
                        help="seconds without input before the idle span (GTK and Velotra stop the caret's blinking after 10)")
    parser.add_argument("--display", type=int, default=0, help="X display number (default: first free from :91)")
    parser.add_argument("--screenshot", help="PNG of the screen after Velotra's typing in round 1")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    args = parser.parse_args()

    wanted = [w.strip().lower() for w in args.only.split(",") if w.strip()]
    needed = {"Xvfb", "xdotool"} | {w for w in ("featherpad", "mousepad") if w in wanted}
    missing = sorted({NEEDED[p] for p in needed if shutil.which(p) is None})
    if args.screenshot and shutil.which("import") is None:
        missing.append("imagemagick")
    if missing:
        die("missing programs; install the Debian packages: sudo apt-get install %s\n"
            "(they are needed only for this measurement, not to build or test Velotra)" % " ".join(missing))
    velotra = os.path.abspath(args.velotra)
    if "velotra" in wanted and not os.access(velotra, os.X_OK):
        die("no Velotra program at %s; build it (cmake --build build-rel --target velotra) or give --velotra/VELOTRA"
            % velotra)

    root = tempfile.mkdtemp(prefix="peer_typing.")
    display = args.display or free_display()
    xenv = dict(os.environ, DISPLAY=":%d" % display)
    xenv.pop("XAUTHORITY", None)
    xserver = subprocess.Popen(["Xvfb", ":%d" % display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                               stdout=subprocess.DEVNULL, stderr=open(os.path.join(root, "xvfb.log"), "w"))
    results = []
    try:
        deadline = time.monotonic() + 15
        while subprocess.run(["xdotool", "getdisplaygeometry"], env=xenv, capture_output=True).returncode != 0:
            if xserver.poll() is not None or time.monotonic() > deadline:
                die("Xvfb did not start on :%d (see %s/xvfb.log)" % (display, root))
            time.sleep(0.2)
        delays = calibrate_delays(xenv, (FAST_RATE, SLOW_RATE))
        log("xdotool --delay %d ms for ~%.0f keys/s, %d ms for ~%.0f keys/s" % (
            delays[FAST_RATE], FAST_RATE, delays[SLOW_RATE], SLOW_RATE))
        document = arabic_document()
        assert len(document) == DOC_CHARS
        load_start = subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()
        log("X server :%d, load at start: %s" % (display, load_start))
        makers = {"velotra": lambda: Velotra(root, document, xenv, velotra),
                  "featherpad": lambda: FeatherPad(root, document, xenv),
                  "mousepad": lambda: Mousepad(root, document, xenv)}
        order = [w for w in ("velotra", "featherpad", "mousepad") if w in wanted]
        for round_no in range(1, args.rounds + 1):
            for which in order:
                editor = makers[which]()
                log("round %d: %s" % (round_no, editor.name))
                shot = args.screenshot if which == "velotra" and round_no == 1 else None
                try:
                    results.append(session(editor, xserver.pid, round_no, args.idle, delays, shot, args.settle))
                except Exception as e:  # one failed session is reported, the others still run
                    log("  %s round %d FAILED: %s" % (editor.name, round_no, e))
                    results.append(dict(editor=editor.name, round=round_no, error=str(e)))
                    editor.stop()
        load_end = subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()
        names = [{"velotra": "Velotra", "featherpad": "FeatherPad", "mousepad": "Mousepad"}[w] for w in order]
        print(table(results, names, load_start, load_end, ":%d" % display, args.rounds, delays))
        failed = any("error" in r or not r.get("all_landed") for r in results)
        return 1 if failed else 0
    finally:
        xserver.terminate()
        try:
            xserver.wait(5)
        except subprocess.TimeoutExpired:
            xserver.kill()
        if args.keep:
            log("kept %s" % root)
        else:
            shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
