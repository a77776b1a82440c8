#!/usr/bin/env python3
"""The browser build in a headless chromium, through tools/webplay:
the page reaches the home board; a drag merges two monsters; a battle ends
with the result popup; a new page on the same browser profile keeps the
coins, the board and the level. Where the desktop binary is given
(MERGELING_BINARY), the same script's dump must agree on the profile, the
tiles, the popups and the store.

usage: tests/web/browser_test.py   (exit status 0 when every case passes)"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WEBPLAY = os.path.join(ROOT, "tools", "webplay")
DESKTOP = os.environ.get("MERGELING_BINARY", os.path.join(ROOT, "build", "test-plain", "mergeling"))

BUY_AND_MERGE = """wait 0.5
tap HUD/devPanelToggle
tap HUD/devCheatGold
tap HUD/devPanelToggle
wait 1.5
tap HUD/_buyRangeButton
tap HUD/_buyRangeButton
drag 0 1
wait 1
dump
"""
BATTLE = BUY_AND_MERGE + """tap HUD/_StartFightButton
waitpopup GAME_RESULT_POPUP 200
dump
"""
failures = []


def play(script, *options):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script)
    try:
        run = subprocess.run([WEBPLAY, "--script", f.name, "--seed", "3", *options],
                             capture_output=True, text=True, timeout=900)
    finally:
        os.unlink(f.name)
    dumps = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    return run, dumps


def desktop(script):
    if not os.access(DESKTOP, os.X_OK):
        return None
    with tempfile.TemporaryDirectory() as data, tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
        f.write(script)
        f.flush()
        run = subprocess.run([DESKTOP, "--headless", "--script", f.name, "--seed", "3", "--data-dir", data],
                             capture_output=True, text=True, timeout=300)
    return [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]


def expect(case, ok, what):
    if not ok:
        failures.append(f"{case}: {what}")
        print(f"FAIL {case}: {what}", flush=True)


def same_as_desktop(case, script, dumps):
    theirs = desktop(script)
    if theirs is None:
        return
    expect(case, len(theirs) == len(dumps), f"{len(dumps)} dumps in the browser, {len(theirs)} on the desktop")
    for i, (a, b) in enumerate(zip(dumps, theirs)):
        for member in ("profile", "tiles", "popups", "store"):
            expect(case, a.get(member) == b.get(member),
                   f"dump {i + 1}: '{member}' differs from the desktop's:\n  browser {a.get(member)}\n  desktop {b.get(member)}")


def main():
    case = "home board"
    run, dumps = play("wait 1\ndump\n")
    expect(case, run.returncode == 0, f"status {run.returncode}: {run.stderr.strip()[-500:]}")
    if dumps:
        d = dumps[0]
        expect(case, len(d.get("tiles", [])) == 40, "the board has not 40 tiles")
        expect(case, not d["battle"]["isPlaying"], "a battle is playing at the start")
        same_as_desktop(case, "wait 1\ndump\n", dumps)
    else:
        expect(case, False, "no dump printed")

    case = "drag merges"
    run, dumps = play(BUY_AND_MERGE)
    expect(case, run.returncode == 0, f"status {run.returncode}: {run.stderr.strip()[-500:]}")
    if dumps:
        tiles = dumps[0]["tiles"]
        expect(case, tiles[0] == -1 and tiles[1] > 0, f"tiles 0 and 1 are {tiles[:2]}, not one merged monster")
        same_as_desktop(case, BUY_AND_MERGE, dumps)

    case = "battle result"
    run, dumps = play(BATTLE)
    expect(case, run.returncode == 0, f"status {run.returncode}: {run.stderr.strip()[-500:]}")
    if len(dumps) == 2:
        popups = [p["type"] for p in dumps[1]["popups"]]
        expect(case, "GAME_RESULT_POPUP" in popups, f"open popups {popups}")

    case = "reload keeps the game"
    with tempfile.TemporaryDirectory() as profile:
        run, before = play(BUY_AND_MERGE, "--profile", profile)
        expect(case, run.returncode == 0, f"first page: status {run.returncode}: {run.stderr.strip()[-500:]}")
        run, after = play("wait 3\ndump\n", "--profile", profile)  # the board is laid out again over the first seconds
        expect(case, run.returncode == 0, f"second page: status {run.returncode}: {run.stderr.strip()[-500:]}")
        if before and after:
            a, b = before[0]["profile"], after[0]["profile"]
            for key in ("coin", "levelProgress", "monsterOnDesk"):
                expect(case, a.get(key) == b.get(key), f"'{key}' was {a.get(key)}, after the reload {b.get(key)}")
            expect(case, before[0]["tiles"] == after[0]["tiles"], "the board changed over the reload")

    # A bad line ends the run as on the desktop: status 2 and the line named.
    case = "bad line"
    run, _ = play("wait 0\nnonsense\n")
    expect(case, run.returncode == 2 and run.stderr.strip().endswith("error: line 2: unknown command: nonsense"),
           f"status {run.returncode}, stderr {run.stderr.strip()[-300:]!r}")

    print("browser tests: " + ("all passed" if not failures else f"{len(failures)} failed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
