#!/usr/bin/env python3
"""Runs a built program against a table of cases.

Each case runs in a fresh directory holding its input files. The runner
compares standard output, standard error and the exit code, then the files
left behind: every file the case gave stays unchanged unless the case says
otherwise, and no other file appears.

A table is a Python file that defines CASES, a list of Case (see cases/case.py).
With --wine the program is a Windows build run under the given wine64
loader; its console streams are compared with CR LF folded to LF. A case run on a
terminal compares what the terminal showed.
"""
import argparse
import concurrent.futures
import importlib.util
import os
import pathlib
import re
import shlex
import shutil
import stat
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, str(pathlib.Path(__file__).parent / "cases"))
sys.path.insert(0, str(pathlib.Path(__file__).parents[1]))
from case import Device, Directory, Fifo, Listed, Sparse  # noqa: E402
from under_wine import command as wine_command  # noqa: E402

UNPRIVILEGED_ID = 65534  # the "nobody" user and group
SPARSE_HEAD = 4096  # bytes of a sparse file that are compared


def load_table(path):
    table = importlib.util.spec_from_file_location(pathlib.Path(path).stem, path)
    module = importlib.util.module_from_spec(table)
    table.loader.exec_module(module)
    return module.CASES


def lay_out(root, files):
    for name, content in files.items():
        path = root / name
        if isinstance(content, Directory):
            path.mkdir(parents=True, exist_ok=True)
            continue
        if isinstance(content, Fifo):
            path.parent.mkdir(parents=True, exist_ok=True)
            os.mkfifo(path)
            continue
        if isinstance(content, Device):
            path.parent.mkdir(parents=True, exist_ok=True)
            os.mknod(path, 0o666 | stat.S_IFCHR, os.makedev(content.major, content.minor))
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        if isinstance(content, Sparse):
            with open(path, "wb") as sparse:
                sparse.write(content.head)
                sparse.truncate(content.size)
        else:
            path.write_bytes(content)


def file_state(root):
    """Every entry under root: a file's bytes, or Directory() for a folder."""
    state = {}
    for path in sorted(root.rglob("*")):
        name = path.relative_to(root).as_posix()
        if path.is_dir():
            state[name] = Directory()
        elif path.is_fifo():
            state[name] = Fifo()
        elif path.is_char_device():
            device = path.stat().st_rdev
            state[name] = Device(os.major(device), os.minor(device))
        elif path.stat().st_size > 64 << 20:
            with open(path, "rb") as large:
                state[name] = Sparse(large.read(SPARSE_HEAD), path.stat().st_size)
        else:
            state[name] = path.read_bytes()
    return state


def expected_state(case):
    state = {name: Sparse(content.head.ljust(SPARSE_HEAD, b"\0")[:SPARSE_HEAD], content.size)
             if isinstance(content, Sparse) else content
             for name, content in case.files.items()}
    # Folders that hold given or expected files exist too, unless deleted.
    for name in list(case.files) + [name for name, content in case.after.items() if content is not None]:
        parts = name.split("/")[:-1]
        for depth in range(1, len(parts) + 1):
            state.setdefault("/".join(parts[:depth]), Directory())
    for name in case.removed:
        state.pop(name, None)
    for name, content in case.after.items():
        if content is None:
            state.pop(name, None)
        else:
            state[name] = content
    return dict(sorted(state.items()))


def shown(value, limit=300):
    """A value for a message, shortened when it is long."""
    text = repr(value)
    return text if len(text) <= limit else text[:limit] + "..."


def compare_stream(label, expected, actual, problems):
    if expected is None:
        return
    if callable(expected):
        complaint = expected(actual)
        if complaint:
            problems.append(f"{label}: {complaint}; got {shown(actual)}")
    elif actual != expected:
        problems.append(f"{label}: expected {shown(expected)}\n{' ' * len(label)}       got {shown(actual)}")


def program_command(wine, program, args):
    """The command line that runs program, under Wine when a loader is given."""
    return wine_command(wine, program, *args) if wine else [program, *args]


def sibling(program, name):
    """The program called name beside the given one, with its suffix (.exe)."""
    if name is None:
        return program
    path = pathlib.Path(program)
    return str(path.with_name(name + path.suffix))


# The shell's redirection that closes a standard stream.
CLOSING = {"stdin": "0<&-", "stdout": "1>&-", "stderr": "2>&-"}


def with_closed_stream(command, stream):
    """The command started by a shell that closes the stream first."""
    return command if stream is None else ["sh", "-c", f'exec "$@" {CLOSING[stream]}', "sh", *command]


def on_terminal(command):
    """The command run by script(1) on a terminal of its own."""
    return ["script", "--quiet", "--return", "--command", shlex.join(command), "/dev/null"]


def terminal_text(transcript):
    """What a terminal shows of a transcript: a move to the right is that many
    spaces, other control sequences and CR bytes are dropped."""
    text = re.sub(rb"\x1b\[(\d*)C", lambda move: b" " * int(move.group(1) or 1), transcript)
    return re.sub(rb"\x1b\[[?0-9;]*[A-Za-z]", b"", text).replace(b"\r", b"")


def run_feeding_input(command, root, environment, case, streams):
    """Runs the program with its standard input written into a pipe by a
    thread of ours, and waits for its end and both its output streams at
    once, within the case's time (killed and TimeoutExpired after it); also
    says whether the program ended before reading all its input."""
    reading, writing = os.pipe()
    outcome = {"cut_off": False}

    def feed():
        try:
            with open(writing, "wb", buffering=0) as pipe:
                # An unbuffered write may take only a part (a signal cuts it short): write on until all went.
                rest = memoryview(case.stdin)
                while rest:
                    rest = rest[pipe.write(rest):]
        except BrokenPipeError:
            outcome["cut_off"] = True

    with subprocess.Popen(command, cwd=root / case.folder, env=environment, stdin=reading, **streams) as process:
        os.close(reading)
        writer = threading.Thread(target=feed, daemon=True)
        writer.start()
        try:
            stdout, stderr = process.communicate(timeout=case.timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            raise
        finally:
            writer.join(timeout=10)  # a reader that ended ends the writer with a broken pipe
        return subprocess.CompletedProcess(command, process.returncode, stdout, stderr), outcome["cut_off"]


def run_case(case, program, wine, platform):
    """Returns a list of problems; empty when the case passed."""
    root = pathlib.Path(tempfile.mkdtemp(prefix="blackbox-"))
    try:
        lay_out(root, case.files)
        for name, mode in case.modes.items():
            os.chmod(root / name, mode)
        environment = dict(os.environ, **case.environment)
        for name, args in case.before:
            step = subprocess.run(program_command(wine, sibling(program, name), args), cwd=root / case.folder,
                                  env=environment, capture_output=True, timeout=case.timeout)
            if step.returncode != 0:
                return [f"step {name} {args!r} failed with {step.returncode}: {step.stderr!r}"]
        for name in case.removed:  # as a user or another program might, between two runs
            (root / name).unlink()
        command = with_closed_stream(program_command(wine, sibling(program, case.program), case.args), case.closed)
        if case.console:
            command = on_terminal(command)
        identity = {}
        if case.unprivileged and os.geteuid() == 0:
            # Root reads every file; run as nobody so that permissions count.
            os.chmod(root, 0o777)
            identity = dict(user=UNPRIVILEGED_ID, group=UNPRIVILEGED_ID, extra_groups=[])
        streams = dict(stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            if case.stdout_file:
                streams["stdout"] = open(case.stdout_file, "wb")
            if case.reads_all_input:
                result, cut_off = run_feeding_input(command, root, environment, case, streams)
            else:
                result, cut_off = subprocess.run(command, cwd=root / case.folder, env=environment, input=case.stdin,
                                                 timeout=case.timeout, **streams, **identity), False
        except subprocess.TimeoutExpired:
            return [f"no end within {case.timeout} s"]
        finally:
            if case.stdout_file:
                streams["stdout"].close()
        for name in case.modes:  # readable again, for the check of what is left
            if (root / name).exists():
                os.chmod(root / name, 0o755 if (root / name).is_dir() else 0o644)
        stdout, stderr = result.stdout or b"", result.stderr or b""
        problems = ["standard input was not read to its end"] if cut_off else []
        if case.console:
            stdout = terminal_text(stdout)
        elif wine:
            # A Windows program's console text ends its lines in CR LF.
            for name, text in (("stdout", stdout), ("stderr", stderr)):
                if re.search(rb"(?<!\r)\n", text):
                    problems.append(f"{name}: a line end without CR")
            stdout = stdout.replace(b"\r\n", b"\n")
            stderr = stderr.replace(b"\r\n", b"\n")
        if result.returncode != case.code:
            problems.append(f"exit code: expected {case.code}, got {result.returncode}")
        compare_stream("stdout", case.stdout, stdout, problems)
        compare_stream("stderr", case.stderr, stderr, problems)
        wanted, found = expected_state(case), file_state(root)
        for name, content in wanted.items():
            if isinstance(content, Listed) and content.matches(found.get(name), platform):
                wanted[name] = found[name]
        if wanted != found:
            for name in sorted(set(wanted) | set(found)):
                if wanted.get(name) != found.get(name):
                    problems.append(f"file {name}: expected {shown(wanted.get(name))}, found {shown(found.get(name))}")
        if problems:  # what the program said, whatever was compared
            problems.append(f"the program's standard output: {shown(result.stdout, 2000)}")
            problems.append(f"the program's standard error: {shown(result.stderr, 4000)}")
        return problems
    finally:
        shutil.rmtree(root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built program to run")
    parser.add_argument("--wine", help="wine64 loader: the program is a Windows build")
    parser.add_argument("tables", nargs="+", help="table files defining CASES")
    options = parser.parse_args()
    options.program = os.path.abspath(options.program)

    platform = "windows" if options.wine else "posix"
    cases = [case for table in options.tables for case in load_table(table)
             if case.platforms is None or platform in case.platforms]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        outcomes = list(pool.map(lambda c: (c, run_case(c, options.program, options.wine, platform)), cases))

    failures = 0
    for case, problems in outcomes:
        if problems:
            failures += 1
            print(f"FAIL {case.name}  (args {case.args!r})")
            for problem in problems:
                print("     " + problem.replace("\n", "\n     "))
    print(f"{len(cases) - failures} of {len(cases)} cases passed ({platform}: {options.program})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
