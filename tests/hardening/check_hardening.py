#!/usr/bin/env python3
"""Holds the hardening of the Windows programs to what it promises, under
Wine, with the probe built with the suite's flags (hardening_probe.cpp):

- a DLL planted beside the program, or in its current folder, under a name
  the program asks Windows for, is not loaded once the search is limited,
  and is loaded without the limit (so that the test can fail);
- a stack buffer overrun ends the program at the stack cookie, and a copy
  beyond a buffer's known size at the checked copy, where the same runs
  with a text that fits go on. The guard's failure routines say so on
  standard error and end the program at once; an overrun that got past the
  guard would return to the overwritten address instead (a page fault).

  check_hardening.py --wine WINE64 --probe hardening_probe.exe --library orvex_planted.dll
  (WINEPREFIX from the environment)"""
import argparse
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
import under_wine  # noqa: E402

LOG = "planted_library.log"
FITS, OVERRUNS = "short", "A" * 64

# Where the planted DLL lies ("beside": the program's folder, also the
# current one; "current": only the current folder), the probe's arguments,
# and what it must print, with whether the DLL's log must appear.
LOAD_CASES = [
    ("beside", ["load", "all"], b"loaded", True),
    ("beside", ["load", "system32"], b"not loaded", False),
    ("current", ["load", "all"], b"loaded", True),
    ("current", ["load", "no-current-folder"], b"not loaded", False),
    ("current", ["load", "system32"], b"not loaded", False),
]
# The probe's arguments, and what the guard must say when it ends the probe (None: the probe goes on).
OVERRUN_CASES = [
    (["overrun-stack", FITS], None),
    (["overrun-stack", OVERRUNS], b"*** stack smashing detected ***: terminated\r\n"),
    (["overrun-copy", FITS], None),
    (["overrun-copy", OVERRUNS], b"*** buffer overflow detected ***: terminated\r\n"),
]


def run(wine, program, args, folder):
    return subprocess.run(under_wine.command(wine, str(program), *args), cwd=folder, capture_output=True,
                          timeout=120)


def load_problems(wine, probe, library, where, args, said, logged):
    with tempfile.TemporaryDirectory(prefix="dll-search-") as root:
        program_folder, current = pathlib.Path(root) / "program", pathlib.Path(root) / "current"
        program_folder.mkdir()
        program = pathlib.Path(shutil.copy(probe, program_folder))
        if where == "beside":
            current = program_folder
        else:
            current.mkdir()
        shutil.copy(library, current)
        result = run(wine, program, args, current)
        problems = []
        if result.returncode != 0 or result.stdout.strip() != said:
            problems.append(f"printed {result.stdout!r}, exit code {result.returncode}; wanted {said!r}")
        if (current / LOG).exists() != logged:
            problems.append(f"the DLL {'did not record' if logged else 'recorded'} that it was loaded")
        return problems


def overrun_problems(wine, probe, args, said):
    with tempfile.TemporaryDirectory(prefix="overrun-") as folder:
        result = run(wine, probe, args, folder)
    went_on = b"continued" in result.stdout
    if said is None:
        return [] if went_on and result.returncode == 0 else [f"did not go on: exit code {result.returncode}"]
    problems = [f"went on after the overrun: {result.stdout!r}"] if went_on else []
    if result.returncode == 0:
        problems.append("ended with exit code 0")
    if result.stderr != said:
        problems.append(f"said {result.stderr[:300]!r}, not {said!r}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wine", required=True, help="the wine64 loader")
    parser.add_argument("--probe", required=True, type=pathlib.Path, help="hardening_probe.exe")
    parser.add_argument("--library", required=True, type=pathlib.Path, help="orvex_planted.dll")
    options = parser.parse_args()
    failures = 0
    for where, args, said, logged in LOAD_CASES:
        problems = load_problems(options.wine, options.probe, options.library, where, args, said, logged)
        failures += report(f"DLL {where}, {' '.join(args)}", problems)
    for args, said in OVERRUN_CASES:
        problems = overrun_problems(options.wine, options.probe.resolve(), args, said)
        failures += report(f"{args[0]} {len(args[1])} bytes into 16", problems)
    return 1 if failures else 0


def report(name, problems):
    print(("ok   " if not problems else "FAIL ") + name)
    for problem in problems:
        print("     " + problem)
    return bool(problems)


if __name__ == "__main__":
    sys.exit(main())
