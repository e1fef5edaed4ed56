#!/usr/bin/env python3
"""Files of other users and other kinds, natively: the programs run as root
and as an unprivileged user (nobody), and every file they write is never
more readable than the one it replaces, keeps its owner, group and mode,
its other names and its place, and no file a link points to changes.

Rows: a private file (0600) while it is written and after a kill; a link
put in place of the temporary file during a write fed by a FIFO; a file with
a second hard link; a writable file in a read-only folder; another user's
0666 file in a sticky folder; a group-shared 0660 file written by a member
of the group; /dev/stdout of an appending shell; an unremovable list on a
full disk, then purgeit; SIGHUP ignored, as under nohup. Needs root.

  check_permissions.py --bin DIR --creation-modes LIBRARY
"""
import argparse
import contextlib
import grp
import os
import pathlib
import pwd
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time

TEMPORARY = re.compile(r".+\.\d+\.tmp$")
INPUT = b"a line\r\n" * 200_000
CONVERTED = b"a line\n" * 200_000
OLD = b"the old content\n"
NOBODY = pwd.getpwnam("nobody")
SHARED_GROUP = grp.getgrnam("users").gr_gid  # a group nobody is not a member of until given it


def user(uid, gid, groups=()):
    """A preexec_fn that makes the child that user."""
    def become():
        os.setgroups(list(groups))
        os.setgid(gid)
        os.setuid(uid)
    return become


AS_NOBODY = user(NOBODY.pw_uid, NOBODY.pw_gid)
ROOT = 0


class Rows:
    def __init__(self, bin_folder, preload):
        self.bin = pathlib.Path(bin_folder).resolve()
        self.preload = str(pathlib.Path(preload).resolve())
        self.problems = []

    def check(self, label, condition, detail=""):
        if not condition:
            self.problems.append(f"{label}{': ' + detail if detail else ''}")

    def folder(self, owner=ROOT, mode=0o755, group=None):
        path = pathlib.Path(tempfile.mkdtemp(prefix="permissions-"))
        os.chown(path, owner, group if group is not None else (ROOT if owner == ROOT else NOBODY.pw_gid))
        os.chmod(path, mode)
        return path

    def put(self, path, content, owner=ROOT, group=None, mode=0o644):
        path.write_bytes(content)
        os.chown(path, owner, group if group is not None else (ROOT if owner == ROOT else NOBODY.pw_gid))
        os.chmod(path, mode)

    def run(self, program, args, folder, become=None, **streams):
        streams.setdefault("capture_output", True)
        return subprocess.run([str(self.bin / program), *args], cwd=folder, preexec_fn=become, timeout=60, **streams)

    def creation_modes(self, args, folder, become=None):
        """Runs lintally with the creation-mode library preloaded; gives the
        result and each created file's name with its mode."""
        log = folder / "creation modes.log"
        environment = dict(os.environ, LD_PRELOAD=self.preload, CREATION_MODES_LOG=str(log),
                           ASAN_OPTIONS="verify_asan_link_order=0")
        result = subprocess.run([str(self.bin / "lintally"), *args], cwd=folder, preexec_fn=become,
                                capture_output=True, env=environment, timeout=60)
        created = {}
        if log.exists():
            for line in log.read_text().splitlines():
                mode, name = line.split(" ", 1)
                created[pathlib.Path(name).name] = int(mode, 8)
            log.unlink()
        return result, created

    def start_fed(self, args, folder, become=None):
        """Starts lintally reading in.fifo; gives the process, the FIFO's
        writing end (opened once the program reads it) and its temporary
        file, once that is made."""
        fifo = folder / "in.fifo"
        os.mkfifo(fifo)
        os.chmod(fifo, 0o666)
        process = subprocess.Popen([str(self.bin / "lintally"), "in.fifo", *args], cwd=folder, preexec_fn=become,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        feed = os.open(fifo, os.O_WRONLY)
        return process, feed, wait_for_temporary(folder)

    def finish_fed(self, process, feed, data=INPUT):
        os.write(feed, data)
        os.close(feed)
        stdout, stderr = process.communicate(timeout=60)
        return process.returncode, stderr.decode(errors="replace")


def wait_for_temporary(folder, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = [path for path in folder.iterdir() if TEMPORARY.fullmatch(path.name)]
        if found:
            return found[0]
        time.sleep(0.001)
    return None


def temporary_files(folder):
    return sorted(path.name for path in folder.iterdir() if TEMPORARY.fullmatch(path.name))


def private_rows(rows):
    """A 0600 file: its new content is never readable by others, while it is
    written, after a kill, and in place."""
    for who, owner, become in (("root", ROOT, None), ("nobody", NOBODY.pw_uid, AS_NOBODY)):
        label = f"a private file written by {who}"
        folder = rows.folder(owner)
        out = folder / "out.txt"
        rows.put(out, OLD, owner, mode=0o600)
        process, feed, temporary = rows.start_fed(["out.txt"], folder, become)
        rows.check(f"{label}: a temporary file is made", temporary is not None)
        if temporary is not None:
            os.write(feed, INPUT[: len(INPUT) // 2])
            status = temporary.stat()
            rows.check(f"{label}: while written, no other may read it", stat.S_IMODE(status.st_mode) == 0o600,
                       oct(status.st_mode))
            rows.check(f"{label}: while written, it is the owner's", status.st_uid == owner, str(status.st_uid))
            process.kill()
            process.wait()
            os.close(feed)
            left = temporary.stat()
            rows.check(f"{label}: after a kill, what is left is as private", stat.S_IMODE(left.st_mode) == 0o600,
                       oct(left.st_mode))
            temporary.unlink()
        (folder / "in.fifo").unlink()
        (folder / "in.txt").write_bytes(INPUT)
        result, created = rows.creation_modes(["in.txt", "out.txt"], folder, become)
        temporary_modes = {mode for name, mode in created.items() if TEMPORARY.fullmatch(name)}
        rows.check(f"{label}: the temporary file is private from its creation", temporary_modes == {0o600},
                   str(created))
        status = out.stat()
        rows.check(f"{label}: written", result.returncode == 0 and out.read_bytes() == CONVERTED, result.stderr)
        rows.check(f"{label}: mode and owner kept", (stat.S_IMODE(status.st_mode), status.st_uid) == (0o600, owner),
                   f"{oct(status.st_mode)} {status.st_uid}")
        shutil.rmtree(folder)


def swapped_link_row(rows):
    """Root writes in a folder another user can write; that user puts a link
    to a root-owned private file in place of the temporary file during the
    write. The file the link points to stays as it was."""
    label = "a link put in place of the temporary file"
    folder = rows.folder(ROOT, 0o777)
    secret_folder = rows.folder()
    secret = secret_folder / "secret"
    rows.put(secret, b"root's secret", mode=0o600)
    rows.put(folder / "out.txt", OLD)
    process, feed, temporary = rows.start_fed(["out.txt"], folder)
    rows.check(f"{label}: a temporary file is made", temporary is not None)
    if temporary is not None:
        temporary.unlink()
        temporary.symlink_to(secret)
    code, message = rows.finish_fed(process, feed)
    status = secret.stat()
    rows.check(f"{label}: the linked file unchanged",
               (secret.read_bytes(), status.st_uid, stat.S_IMODE(status.st_mode)) == (b"root's secret", 0, 0o600),
               f"{status.st_uid} {oct(status.st_mode)}")
    rows.check(f"{label}: refused", code == 1 and (folder / "out.txt").read_bytes() == OLD, f"{code} {message!r}")
    rows.check(f"{label}: nothing left", temporary_files(folder) == [], str(temporary_files(folder)))
    shutil.rmtree(folder)
    shutil.rmtree(secret_folder)


def in_place_rows(rows):
    """Files a new file could not replace keeping what they have: written in place."""
    users_group = user(NOBODY.pw_uid, NOBODY.pw_gid, [SHARED_GROUP])
    cases = [
        # label, folder (owner, mode, group), file (owner, group, mode), who writes
        ("a writable file in a read-only folder", (ROOT, 0o755, ROOT), (NOBODY.pw_uid, NOBODY.pw_gid, 0o644),
         AS_NOBODY),
        ("another user's 0666 file in a sticky folder", (ROOT, 0o1777, ROOT), (ROOT, ROOT, 0o666), AS_NOBODY),
        ("a group-shared 0660 file written by a member", (ROOT, 0o775, SHARED_GROUP),
         (ROOT, SHARED_GROUP, 0o660), users_group),
    ]
    for label, (folder_owner, folder_mode, folder_group), (owner, group, mode), become in cases:
        folder = rows.folder(folder_owner, folder_mode, folder_group)
        rows.put(folder / "in.txt", INPUT)
        out = folder / "out.txt"
        rows.put(out, OLD, owner, group, mode)
        result = rows.run("lintally", ["in.txt", "out.txt"], folder, become)
        status = out.stat()
        rows.check(f"{label}: written", result.returncode == 0 and out.read_bytes() == CONVERTED,
                   f"{result.returncode} {result.stderr!r}")
        rows.check(f"{label}: owner, group and mode kept",
                   (status.st_uid, status.st_gid, stat.S_IMODE(status.st_mode)) == (owner, group, mode),
                   f"{status.st_uid} {status.st_gid} {oct(status.st_mode)}")
        rows.check(f"{label}: nothing left", temporary_files(folder) == [], str(temporary_files(folder)))
        shutil.rmtree(folder)

    label = "a file with a second hard link"
    folder = rows.folder()
    rows.put(folder / "in.txt", INPUT)
    rows.put(folder / "out.txt", OLD)
    os.link(folder / "out.txt", folder / "other name.txt")
    result = rows.run("lintally", ["in.txt", "out.txt"], folder)
    rows.check(f"{label}: both names have the new content",
               result.returncode == 0 and (folder / "other name.txt").read_bytes() == CONVERTED and
               os.path.samefile(folder / "out.txt", folder / "other name.txt"), result.stderr)
    shutil.rmtree(folder)


def standard_output_row(rows):
    """/dev/stdout of a shell that appends to a log: the log itself is
    written, and what the shell appends afterwards follows in the same file."""
    label = "/dev/stdout appended to a log"
    folder = rows.folder()
    rows.put(folder / "in.txt", INPUT)
    log = folder / "log"
    rows.put(log, b"earlier log\n")
    before = log.stat().st_ino
    with open(log, "ab") as appending:
        result = rows.run("lintally", ["in.txt", "/dev/stdout"], folder, stdout=appending, stderr=subprocess.PIPE,
                          capture_output=False)
        appending.write(b"appended\n")
    rows.check(f"{label}: written", result.returncode == 0, repr(result.stderr))
    rows.check(f"{label}: the same file, with what was appended after", log.stat().st_ino == before and
               log.read_bytes() == CONVERTED + b"appended\n", f"{log.read_bytes()[-40:]!r}")
    rows.check(f"{label}: nothing left", temporary_files(folder) == [], str(temporary_files(folder)))
    shutil.rmtree(folder)


def full_disk_list_row(rows):
    """A list nobody can write but not remove (its folder is read-only), on
    a full disk: trashlist leaves it empty, and purgeit deletes nothing."""
    label = "an unremovable list on a full disk"
    folder = rows.folder()
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", str(folder)]).returncode != 0:
        rows.check(f"{label}: a small tmpfs is mounted", False)
        return
    try:
        os.chmod(folder, 0o755)
        fillers = [f"a filler of a long name {n:04}.tmp" for n in range(200)]  # a list of 7 KiB
        for name in fillers:
            (folder / name).write_bytes(b"")
        rows.put(folder / "keep.txt", b"the user's document")
        rows.put(folder / "remove_e.txt", b"keep.txt\r\n", NOBODY.pw_uid)
        status = os.statvfs(folder)
        (folder / "ballast").write_bytes(b"b" * (status.f_bavail * status.f_frsize))
        listed = rows.run("trashlist", [], folder, AS_NOBODY)
        rows.check(f"{label}: trashlist fails, saying the list is left empty",
                   (listed.returncode, listed.stderr) ==
                   (1, b"remove_e.txt: No space left on device; it is left empty\n"),
                   f"{listed.returncode} {listed.stderr!r}")
        rows.check(f"{label}: the list is empty", (folder / "remove_e.txt").read_bytes() == b"")
        purged = rows.run("purgeit", [], folder, AS_NOBODY)
        rows.check(f"{label}, then purgeit: nothing deleted",
                   purged.returncode == 0 and (folder / "keep.txt").exists() and
                   all((folder / name).exists() for name in fillers), f"{purged.returncode} {purged.stderr!r}")
    finally:
        subprocess.run(["umount", str(folder)], check=True)
        shutil.rmtree(folder)


def ignored_hangup_row(rows):
    """SIGHUP ignored at the start, as nohup leaves it: the run goes on."""
    label = "SIGHUP under nohup"
    folder = rows.folder()
    rows.put(folder / "out.txt", OLD)

    def ignore_hangup():
        signal.signal(signal.SIGHUP, signal.SIG_IGN)
    process, feed, temporary = rows.start_fed(["out.txt"], folder, ignore_hangup)
    process.send_signal(signal.SIGHUP)
    time.sleep(0.05)
    code, message = rows.finish_fed(process, feed)
    rows.check(f"{label}: the run ends its work", code == 0 and (folder / "out.txt").read_bytes() == CONVERTED,
               f"{code} {message!r}")
    shutil.rmtree(folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True, help="the folder of the native programs")
    parser.add_argument("--creation-modes", required=True, help="the library that notes each file's creation mode")
    options = parser.parse_args()
    if os.geteuid() != 0:
        print("FAIL these rows need root, to run the programs as another user")
        return 1
    rows = Rows(options.bin, options.creation_modes)
    for row in (private_rows, swapped_link_row, in_place_rows, standard_output_row, full_disk_list_row,
                ignored_hangup_row):
        row(rows)
    for problem in rows.problems:
        print("FAIL " + problem)
    print("every file kept its owner, mode and links" if not rows.problems else f"{len(rows.problems)} problems")
    return 1 if rows.problems else 0


if __name__ == "__main__":
    sys.exit(main())
