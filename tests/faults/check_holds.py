#!/usr/bin/env python3
"""Files that other programs hold, for a Windows build under Wine: a viewer
that holds the output sharing reading and writing but not deletion for the
whole run, an indexer that holds it for a moment at the end, a scanner that
opens each new temporary file for a moment, and a pipe server that takes one
client. Each row must write the whole new output and leave nothing behind
(no *.tmp, no rf*.tmp); after each list, purgeit deletes what this run
listed and nothing else.

  check_holds.py --bin DIR --holder FILE_HOLDER --wine WINE64
"""
import argparse
import contextlib
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).parents[1]))
from under_wine import command as wine_command  # noqa: E402

INPUT = b"a line of the input\r\n" * 50_000
CONVERTED = b"a line of the input\n" * 50_000
OLD = b"the old content\r\n"
HOLD = "300"  # milliseconds, as a scanner or indexer holds a file


class Holds:
    def __init__(self, options):
        self.bin = pathlib.Path(options.bin).resolve()
        self.holder = str(pathlib.Path(options.holder).resolve())
        self.wine = options.wine
        self.problems = []

    def check(self, label, condition, detail=""):
        if not condition:
            self.problems.append(f"{label}{': ' + detail if detail else ''}")

    def run(self, program, args, folder):
        return subprocess.run(wine_command(self.wine, str(self.bin / (program + ".exe")), *args), cwd=folder,
                              capture_output=True, timeout=120)

    def start_holder(self, args, folder):
        """Starts the holder and waits for its first line: it holds or watches now."""
        holder = subprocess.Popen(wine_command(self.wine, self.holder, *args), cwd=folder, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, start_new_session=True)
        first = holder.stdout.readline()
        self.check(f"the holder starts ({' '.join(args)})", first.strip() in (b"holding", b"watching", b"listening"),
                   repr(first))
        return holder

    def stop_holder(self, holder):
        # The group: under Wine a 32-bit program runs in a process of its own below the loader.
        with contextlib.suppress(ProcessLookupError):
            os.killpg(holder.pid, signal.SIGKILL)
        rest, _ = holder.communicate(timeout=60)
        return rest.decode(errors="replace")

    def left_behind(self, folder):
        return sorted(path.name for path in folder.iterdir() if path.suffix.lower() == ".tmp" and
                      not path.name.startswith("listed"))


def holder_setups(output):
    """Each way another program holds the output: (label, holder arguments).
    The holder is stopped once the program under test has ended."""
    return [
        ("a viewer holds the output throughout, sharing all but deletion", ["hold", output, "rw", "60000"]),
        ("an indexer holds the output for a moment at the end", ["scan", ".", HOLD, "60", output]),
        ("a scanner holds each new temporary file for a moment", ["scan", ".", HOLD, "60"]),
    ]


def lintally_rows(holds):
    for label, holder_args in holder_setups("out.txt"):
        label = f"lintally: {label}"
        folder = pathlib.Path(tempfile.mkdtemp(prefix="holds-"))
        (folder / "in.txt").write_bytes(INPUT)
        (folder / "out.txt").write_bytes(OLD)
        holder = holds.start_holder(holder_args, folder)
        result = holds.run("lintally", ["in.txt", "out.txt"], folder)
        said = holds.stop_holder(holder)
        holds.check(f"{label}: written", result.returncode == 0 and (folder / "out.txt").read_bytes() == CONVERTED,
                    f"{result.returncode} {result.stderr!r} (holder: {said.strip()})")
        holds.check(f"{label}: nothing left", holds.left_behind(folder) == [], str(holds.left_behind(folder)))
        print(f"  {label}: exit {result.returncode}; holds: {said.split().count('held')}")
        shutil.rmtree(folder)

    label = "lintally: a pipe server that takes one client"
    folder = pathlib.Path(tempfile.mkdtemp(prefix="holds-"))
    (folder / "in.txt").write_bytes(INPUT)
    holder = holds.start_holder(["pipe", "suite-holds"], folder)
    result = holds.run("lintally", ["in.txt", r"\\.\pipe\suite-holds"], folder)
    said = holder.communicate(timeout=60)[0].decode()
    holds.check(label, result.returncode == 0 and said.strip() == f"received {len(CONVERTED)}",
                f"{result.returncode} {result.stderr!r} (server: {said.strip()})")
    shutil.rmtree(folder)


def trashlist_rows(holds):
    """The built-in patterns list the *.tmp files; the earlier list named keep.txt."""
    listed = [f"listed {n:03}.tmp" for n in range(100)]
    for label, holder_args in holder_setups("remove_e.txt"):
        label = f"trashlist: {label}"
        folder = pathlib.Path(tempfile.mkdtemp(prefix="holds-"))
        for name in listed:
            (folder / name).write_bytes(b"")
        (folder / "keep.txt").write_bytes(b"the user's document")
        (folder / "remove_e.txt").write_bytes(b"keep.txt\r\n")
        holder = holds.start_holder(holder_args, folder)
        result = holds.run("trashlist", [], folder)
        said = holds.stop_holder(holder)
        listed_now = folder / "remove_e.txt"
        lines = listed_now.read_bytes().split(b"\r\n") if listed_now.exists() else [b"<no list>"]
        holds.check(f"{label}: written", result.returncode == 0 and lines[-1] == b"" and
                    sorted(lines[:-1]) == [name.encode() for name in listed],
                    f"{result.returncode} {result.stderr!r} {lines[:3]} (holder: {said.strip()})")
        holds.check(f"{label}: nothing left", holds.left_behind(folder) == [], str(holds.left_behind(folder)))
        purged = holds.run("purgeit", [], folder)
        remaining = sorted(path.name for path in folder.iterdir())
        holds.check(f"{label}, then purgeit: what was listed goes, keep.txt stays",
                    purged.returncode == 0 and remaining == ["keep.txt", "remove_e.txt"], f"{remaining[:4]}")
        print(f"  {label}: exit {result.returncode}; holds: {said.split().count('held')}")
        shutil.rmtree(folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True, help="the folder of the Windows programs")
    parser.add_argument("--holder", required=True, help="the tests' file_holder.exe")
    parser.add_argument("--wine", required=True, help="the wine64 loader")
    holds = Holds(parser.parse_args())
    lintally_rows(holds)
    trashlist_rows(holds)
    for problem in holds.problems:
        print("FAIL " + problem)
    print("every held file was written whole" if not holds.problems else f"{len(holds.problems)} problems")
    return 1 if holds.problems else 0


if __name__ == "__main__":
    sys.exit(main())
