#!/usr/bin/env python3
"""Real faults against the built programs: a full disk, a process killed
while it writes, an interrupt (into a replaced output, and into one written
in place), trashlist stopped during its search. After each, a file a
program writes is its old content or the whole new one (written in place:
or empty), never a part; no temporary file is left where the program could
remove it; and purgeit never deletes a file that a complete, current list
did not name.

A full disk is a small tmpfs mounted here (the tests run as root; Wine
reaches it through its Z: drive) and filled until a chosen number of bytes
is free. Where mounting is refused, a file-size limit (RLIMIT_FSIZE, with
SIGXFSZ ignored, which Wine inherits) cuts every write at that many bytes
instead, and the message may then name that limit.

  check_faults.py --bin DIR [--wine WINE64]
"""
import argparse
import contextlib
import os
import pathlib
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).parents[1]))
from under_wine import command as wine_command  # noqa: E402

PAGE = 4096
FULL_DISK_SIZE = 512 * 1024
NO_SPACE = "No space left on device"
# The message a file-size limit gives instead of a full disk, natively.
FILE_TOO_LARGE = "File too large"
TEMPORARY = re.compile(r".+\.\d+\.tmp$")


class Programs:
    def __init__(self, folder, wine):
        self.folder, self.wine = pathlib.Path(folder).resolve(), wine
        self.suffix = ".exe" if wine else ""

    def exists(self, name):
        return (self.folder / (name + self.suffix)).exists()

    def command(self, name, *args):
        program = str(self.folder / (name + self.suffix))
        return wine_command(self.wine, program, *args) if self.wine else [program, *args]

    def run(self, name, args, folder, limit=None):
        def cut_writes():
            if limit is not None:
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        return subprocess.run(self.command(name, *args), cwd=folder, capture_output=True, timeout=120,
                              preexec_fn=cut_writes)

    def text(self, stream):
        """A console stream as text, its Windows line ends folded."""
        return stream.replace(b"\r\n", b"\n").decode(errors="replace")


def contents(folder):
    return {path.name: path.read_bytes() for path in sorted(pathlib.Path(folder).iterdir()) if path.is_file()}


class FullDisk:
    """A folder on which a chosen number of bytes is free: a tmpfs of its
    own, or, where mounting is refused, a plain folder whose writes a
    file-size limit cuts."""

    def __init__(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="full-disk-"))
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={FULL_DISK_SIZE}", "tmpfs", str(self.folder)],
                                 capture_output=True)
        self.mounted = mounted.returncode == 0
        self.limit = None

    def lay_out(self, files, free):
        """Empties the folder, puts the files in and leaves free bytes."""
        for path in self.folder.iterdir():
            path.unlink()
        for name, content in files.items():
            (self.folder / name).write_bytes(content)
        if self.mounted:
            status = os.statvfs(self.folder)
            ballast = status.f_bavail * status.f_frsize - free
            assert ballast >= 0 and ballast % PAGE == 0, f"cannot leave {free} bytes free"
            (self.folder / "ballast").write_bytes(b"b" * ballast)
        else:
            self.limit = free

    def state(self):
        found = contents(self.folder)
        found.pop("ballast", None)
        return found

    def end(self):
        if self.mounted:
            subprocess.run(["umount", str(self.folder)], check=True)
        shutil.rmtree(self.folder, ignore_errors=True)


def names(differing):
    """The names that differ, for a message: keep.txt, the user's document, first."""
    shown = sorted(differing, key=lambda name: (name != "keep.txt", name))
    return f"{len(shown)} files differ: {', '.join(shown[:5])}{', ...' if len(shown) > 5 else ''}"


def check(problems, label, condition, detail=""):
    if not condition:
        problems.append(f"{label}{': ' + detail if detail else ''}")


def full_disk_rows(programs, disk):
    """Each row: a program that fills the disk, what it says, and what is left."""
    problems = []
    cause = NO_SPACE if disk.mounted else f"({NO_SPACE}|{FILE_TOO_LARGE})"

    def expect_failure(label, result, message):
        text = programs.text(result.stderr)
        check(problems, f"{label}: exit code", result.returncode == 1, f"{result.returncode}")
        check(problems, f"{label}: message", re.fullmatch(message + r"\n", text), repr(text))

    # A removal list cut short at a full disk named keep.txt, the start of
    # keep.txt.tmp's line: 247 lines of 16 bytes and 8 of 17 fill a page up to
    # that name. No list may remain, an earlier one neither, so that purgeit
    # deletes nothing.
    fillers = [f"filler_{n:03}.tmp" for n in range(247)] + [f"filler_{n:04}.tmp" for n in range(8)]
    for earlier in ({}, {"remove_e.txt": b"earlier.tmp\r\n", "earlier.tmp": b"e"}):
        label = f"trashlist, full disk, {'an' if earlier else 'no'} earlier list"
        files = dict({name: b"" for name in fillers}, **earlier)
        files.update({"keep.txt": b"the user's document", "keep.txt.tmp": b"t",
                      "p.lst": b"filler_*.tmp\nkeep.txt.tmp\n"})
        # Emptying the earlier list first gives its page back: one page free either way.
        disk.lay_out(files, 0 if earlier else PAGE)
        limit = None if disk.limit is None else PAGE  # a file-size limit: a page for the list as it is
        listed = programs.run("trashlist", ["p.lst"], disk.folder, limit)
        expect_failure(label, listed, f"remove_e.txt: {cause}")
        files.pop("remove_e.txt", None)
        check(problems, f"{label}: no list remains, nothing else changed", disk.state() == files,
              names(set(disk.state()) ^ set(files)))
        purged = programs.run("purgeit", [], disk.folder)
        check(problems, f"{label}, then purgeit: the list is missing", (purged.returncode, purged.stderr.strip()) ==
              (1, b"remove_e.txt"), f"{purged.returncode} {purged.stderr!r}")
        check(problems, f"{label}, then purgeit: nothing deleted", disk.state() == files,
              names(set(files) - set(disk.state())))

    # lintally's output, with and without an earlier one.
    converted = b"line of text\r\n" * 3000
    for earlier in ({"out.txt": b"the earlier result\n"}, {}):
        label = f"lintally, full disk, {'an' if earlier else 'no'} earlier output"
        files = dict({"in.txt": converted}, **earlier)
        disk.lay_out(files, PAGE)
        result = programs.run("lintally", ["in.txt", "out.txt"], disk.folder, disk.limit)
        expect_failure(label, result, f"lintally: {cause}")
        check(problems, f"{label}: every file as it was", disk.state() == files,
              f"found {sorted(disk.state())}")

    # The launcher's version report on a disk with no byte free, then with room.
    if programs.exists("pressGo"):
        files = {"version.txt": b"the earlier report\r\n"}
        disk.lay_out(files, 0)
        programs.run("pressGo", ["-V"], disk.folder, disk.limit)
        check(problems, "pressGo -V, full disk: version.txt as it was", disk.state() == files,
              f"found {disk.state()!r:.200}")
        disk.lay_out(files, 4 * PAGE)
        programs.run("pressGo", ["-V"], disk.folder)
        report = disk.state().get("version.txt", b"")
        check(problems, "pressGo -V with room: a new version.txt", report.startswith(b"pressGo"), f"{report!r:.100}")
    return problems


class Conversion:
    """lintally converting a large text into out.txt, which holds an earlier
    result; a run can be stopped once it has written some bytes."""

    OLD = b"the earlier result\n"

    def __init__(self, programs, folder):
        self.programs, self.folder = programs, pathlib.Path(folder)
        (self.folder / "in.txt").write_bytes(b"a short line\r\n" * 10_000_000)
        self.reset()
        whole = programs.run("lintally", ["in.txt", "out.txt"], self.folder)
        assert whole.returncode == 0, whole.stderr
        self.new = (self.folder / "out.txt").read_bytes()

    def reset(self, linked=False):
        """out.txt holds the earlier result again; linked: under a second name too, so it is written in place."""
        for path in self.folder.iterdir():
            if path.name != "in.txt":
                path.unlink()
        (self.folder / "out.txt").write_bytes(self.OLD)
        if linked:
            os.link(self.folder / "out.txt", self.folder / "other name.txt")

    def temporary(self):
        return [path for path in self.folder.iterdir() if TEMPORARY.fullmatch(path.name)]

    def written(self):
        """The most bytes any file of the run holds: the output, or the file written in its place."""
        sizes = [0]
        for path in self.folder.iterdir():
            with contextlib.suppress(FileNotFoundError):
                sizes.append(path.stat().st_size if path.name != "in.txt" else 0)
        return max(sizes)

    def stop_at(self, written, signal_number):
        """Starts a run and sends signal_number to its process group once its
        temporary file holds written bytes. Gives the exit code and the bytes
        written when the signal went (None: the run had ended)."""
        process = subprocess.Popen(self.programs.command("lintally", "in.txt", "out.txt"), cwd=self.folder,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        seen = None
        while process.poll() is None:
            if self.written() >= written:
                seen = self.written()
                # The group: under Wine a 32-bit program runs in a process of its own below the loader.
                os.killpg(process.pid, signal_number)
                break
            time.sleep(0.001)
        code = process.wait(timeout=120)
        with contextlib.suppress(ProcessLookupError):
            os.killpg(process.pid, signal.SIGKILL)  # whatever of the group is left
        time.sleep(0.2)  # Wine's server closes the ended program's files
        return code, seen

    def outcome(self):
        out = (self.folder / "out.txt").read_bytes()
        if out == b"":
            return "empty"
        return "old" if out == self.OLD else "new" if out == self.new else f"a part ({len(out)} bytes)"


def kill_rows(programs, conversion):
    """SIGKILL at spread points of the write: out.txt is the old file or the whole new one."""
    problems, landed = [], []
    for fraction in (0.05, 0.25, 0.5, 0.75, 0.95):
        conversion.reset()
        _, seen = conversion.stop_at(int(len(conversion.new) * fraction), signal.SIGKILL)
        outcome = conversion.outcome()
        landed.append(f"{fraction:.0%}: {'ended first' if seen is None else f'{seen} bytes written'} -> {outcome}")
        check(problems, f"killed at {fraction:.0%}: out.txt is whole", outcome in ("old", "new"), outcome)
    print("  kills: " + "; ".join(landed))
    check(problems, "some kills landed while the output was written", any("written" in line for line in landed))
    return problems


def interrupt_rows(programs, conversion):
    """An interrupt half-way: the old output stays and the temporary file goes.
    Wine turns SIGINT into the console's Ctrl+C event; it ends a program at
    SIGTERM or SIGHUP without one, as a kill would."""
    problems = []
    signals = [signal.SIGINT] if programs.wine else [signal.SIGINT, signal.SIGTERM, signal.SIGHUP]
    for number in signals:
        name = signal.Signals(number).name
        conversion.reset()
        code, seen = conversion.stop_at(len(conversion.new) // 2, number)
        check(problems, f"{name}: sent while writing", seen is not None)
        check(problems, f"{name}: the old output stays", conversion.outcome() == "old", conversion.outcome())
        check(problems, f"{name}: no temporary file left", not conversion.temporary(),
              f"{[path.name for path in conversion.temporary()]}")
        if not programs.wine:  # Wine ends the program with exit code 0 (it reports no Ctrl+C exit)
            check(problems, f"{name}: ended by the signal", code == -number, f"exit code {code}")
        print(f"  {name}: sent with {seen} bytes written, exit code {code}, out.txt {conversion.outcome()}")

    # Written in place (a file with a second name): an interrupt leaves it empty, never cut short.
    for number in signals:
        name = f"{signal.Signals(number).name}, in place"
        conversion.reset(linked=True)
        code, seen = conversion.stop_at(len(conversion.new) // 2, number)
        check(problems, f"{name}: sent while writing", seen is not None)
        check(problems, f"{name}: the output is left empty", conversion.outcome() == "empty" and
              (conversion.folder / "other name.txt").read_bytes() == b"", conversion.outcome())
        print(f"  {name}: sent with {seen} bytes written, exit code {code}, out.txt {conversion.outcome()}")
    return problems


def list_stop_rows(programs, folder):
    """trashlist stopped at spread points of its search of a large folder,
    once it got past its command line (its list emptied or a new one begun), then purgeit:
    the earlier list named keep.txt, which no pattern of this run matches,
    and it stays. Wine turns SIGINT into Ctrl+C; natively SIGTERM too."""
    problems, landed = [], []
    folder = pathlib.Path(folder)
    fillers = [f"filler {n:05}.tmp" for n in range(30_000)]
    for name in fillers:
        (folder / name).write_bytes(b"")
    (folder / "keep.txt").write_bytes(b"the user's document")
    start = time.monotonic()
    whole = programs.run("trashlist", [], folder)
    search = time.monotonic() - start
    assert whole.returncode == 0, whole.stderr
    complete = (folder / "remove_e.txt").read_bytes()
    signals = [signal.SIGKILL, signal.SIGINT] + ([] if programs.wine else [signal.SIGTERM])

    def past_command_line():
        """The list emptied, or the new one begun."""
        with contextlib.suppress(FileNotFoundError):
            if (folder / "remove_e.txt").stat().st_size == 0:
                return True
        return any(TEMPORARY.fullmatch(path.name) for path in folder.iterdir())

    for number in signals:
        for fraction in (0.1, 0.5, 0.9):
            label = f"trashlist, {signal.Signals(number).name} at {fraction:.0%} of its search"
            (folder / "remove_e.txt").write_bytes(b"keep.txt\r\n")
            process = subprocess.Popen(programs.command("trashlist"), cwd=folder, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, start_new_session=True)
            while process.poll() is None and not past_command_line():
                time.sleep(0.0005)
            time.sleep(search * fraction)
            ended_first = process.poll() is not None
            with contextlib.suppress(ProcessLookupError):
                os.killpg(process.pid, number)
            process.wait(timeout=120)
            with contextlib.suppress(ProcessLookupError):
                os.killpg(process.pid, signal.SIGKILL)
            time.sleep(0.2)  # Wine's server closes the ended program's files
            listed = (folder / "remove_e.txt").read_bytes() if (folder / "remove_e.txt").exists() else None
            landed.append(f"{fraction:.0%} {signal.Signals(number).name}: "
                          f"{'ended first' if ended_first else 'stopped'}, list "
                          f"{'missing' if listed is None else 'complete' if listed == complete else len(listed)}")
            check(problems, f"{label}: no list that names keep.txt", listed in (None, b"", complete),
                  f"{listed!r:.60}")
            if listed == b"":
                programs.run("purgeit", [], folder)
                check(problems, f"{label}, then purgeit: keep.txt stays", (folder / "keep.txt").exists())
            for path in folder.iterdir():
                if TEMPORARY.fullmatch(path.name):
                    path.unlink()
    print("  trashlist stopped: " + "; ".join(landed))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True, help="the folder of the built programs")
    parser.add_argument("--wine", help="wine64 loader: the programs are a Windows build")
    options = parser.parse_args()
    programs = Programs(options.bin, options.wine)

    problems = []
    disk = FullDisk()
    try:
        print(f"full disk: {'a tmpfs of ' + str(FULL_DISK_SIZE) + ' bytes' if disk.mounted else 'a file-size limit'}")
        problems += full_disk_rows(programs, disk)
    finally:
        disk.end()

    work = pathlib.Path(tempfile.mkdtemp(prefix="faults-"))
    try:
        conversion = Conversion(programs, work)
        problems += kill_rows(programs, conversion)
        problems += interrupt_rows(programs, conversion)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    work = pathlib.Path(tempfile.mkdtemp(prefix="faults-"))
    try:
        problems += list_stop_rows(programs, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    for problem in problems:
        print("FAIL " + problem)
    print("every fault left whole files" if not problems else f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
