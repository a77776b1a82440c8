"""Drives the headless game through its script driver, for the soak and bot tools.

The game reads one command a line on standard input and prints a JSON line
for every `dump`; `echo` lines mark where the game has got to. Nothing here
reaches into the game: it only sees what the dump shows.
"""
import collections
import json
import shlex
import os
import subprocess
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def default_binary():
    for build in ("build/release", "build/test-plain", "build/dev"):
        path = os.path.join(ROOT, build, "mergeling")
        if os.path.exists(path):
            return path
    raise SystemExit("no mergeling binary found; build first or pass --binary")


def known_forms(assets=os.path.join(ROOT, "assets")):
    forms = set()
    folder = os.path.join(assets, "MonsterConfigs")
    for name in os.listdir(folder):
        if name.endswith(".json"):
            with open(os.path.join(folder, name)) as f:
                forms.add(json.load(f)["id"])
    return forms


def utc_text(minutes_after_start):
    """MM/dd/yyyy HH:mm:ss, counting from 03/07/2026 10:00:00."""
    import datetime
    t = datetime.datetime(2026, 3, 7, 10, 0, 0) + datetime.timedelta(minutes=minutes_after_start)
    return t.strftime("%m/%d/%Y %H:%M:%S")


class Game:
    """One running game. `send` writes lines; `sync` waits until the game has
    carried out everything sent so far and returns the last dump."""

    def __init__(self, binary, data_dir, seed, utc, extra=(), env=None, record=None):
        args = [binary, "--headless", "--data-dir", data_dir, "--seed", str(seed), "--utc", utc,
                "--script", "-"] + list(extra)
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, bufsize=1, env=env)
        self.record = record  # a file that gets every line sent, for replaying a failure
        if record:
            record.write("# session: %s\n" % shlex.join(args))
        # Only the newest dumps and echoes are kept: a day of play prints
        # hundreds of thousands, and a growing list made every wait slower.
        self.dumps = collections.deque(maxlen=16)
        self.echoes = collections.deque(maxlen=64)
        self.err_lines = []
        self._cv = threading.Condition()
        self._sync = 0
        self._readers = [threading.Thread(target=self._read_out, daemon=True),
                         threading.Thread(target=self._read_err, daemon=True)]
        for r in self._readers:
            r.start()

    def _read_out(self):
        for line in self.proc.stdout:
            with self._cv:
                if line.startswith("{"):
                    try:
                        self.dumps.append(json.loads(line))
                    except ValueError:
                        self.echoes.append(line.rstrip("\n"))
                else:
                    self.echoes.append(line.rstrip("\n"))
                self._cv.notify_all()
        with self._cv:
            self._cv.notify_all()

    def _read_err(self):
        for line in self.proc.stderr:
            with self._cv:
                self.err_lines.append(line.rstrip("\n"))

    def send(self, *lines):
        if self.record:
            self.record.write("".join(l + "\n" for l in lines))
            self.record.flush()
        try:
            self.proc.stdin.write("".join(l + "\n" for l in lines))
            self.proc.stdin.flush()
            return True
        except (BrokenPipeError, ValueError, OSError):
            return False

    def sync(self, timeout=120):
        """Dumps and waits for that dump; None when the game ended first."""
        self._sync += 1
        mark = "sync %d" % self._sync
        if not self.send("dump", "echo " + mark):
            return None
        deadline = time.monotonic() + timeout
        with self._cv:
            # Short waits: the end of the output can come before the process
            # is reaped, and then nothing would wake us again.
            while mark not in self.echoes:
                if self.proc.poll() is not None and self._readers[0].is_alive() is False:
                    return None
                if time.monotonic() > deadline:
                    raise TimeoutError("the game did not answer within %d s" % timeout)
                self._cv.wait(0.1)
            return self.dumps[-1]

    def close(self, timeout=60):
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        status = self.proc.wait(timeout)
        for r in self._readers:
            r.join(5)
        return status

    def kill(self):
        self.proc.kill()
        status = self.proc.wait()
        for r in self._readers:
            r.join(5)
        return status
