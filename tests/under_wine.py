#!/usr/bin/env python3
"""How the tests run Windows programs under Wine: every program started with a
fixed address layout, in a fresh prefix whose Wine server runs until the tests
end, after a check that the loader really runs a program of the build.

A fixed address layout: Linux places the Wine loader's heap (up to 1 GiB
above the 64-bit loader) and its other mappings at random, and now and then
one of them takes the address where Wine maps its shared user data page
(0x7ffe0000). Wine then ends the program with exit code 1 before it runs,
saying only "failed to map the shared user data" on an error channel the
tests turn off: about once in 5,000 starts, of 64-bit and of 32-bit
programs alike. Started without address randomization (setarch -R), every
start has the same layout, one that works. The shipped programs never
meet this: it is Wine's start on Linux, not theirs.

A fresh prefix: one made before the 32-bit Wine was installed cannot run
32-bit programs.

One server kept running: Debian's wineserver shuts down as soon as the last
program of a prefix ends; its services are told to end, every process still
there is killed two seconds later, and the next program must start a new
server. A server started with -p stays until cleanup, so no test starts a
program while the server shuts down, and none waits for a new one.

The check: without the 32-bit Wine, wine64 ends a 32-bit program with exit
code 0 and no output at all, so a test that only looks at exit codes could
pass by running nothing.

  under_wine.py setup --wine W --prefix P --expect TEXT -- PROGRAM [ARGS]
  under_wine.py cleanup --wine W --prefix P
  under_wine.py run --wine W -- PROGRAM [ARGS]     (WINEPREFIX from the environment)
"""
import argparse
import os
import pathlib
import platform
import shutil
import subprocess
import sys
import tempfile


def command(wine, *program_and_args):
    """The command line that starts a Windows program (or Wine's own, like
    wineboot) under the given loader, with a fixed address layout."""
    return ["setarch", platform.machine(), "--addr-no-randomize", wine, *program_and_args]


def wine_environment(prefix, display=None):
    environment = dict(os.environ, WINEPREFIX=str(prefix), WINEDEBUG="-all")
    if display is not None:
        environment["DISPLAY"] = display
    return environment


def wineserver(wine):
    """The Wine server that belongs to the given loader."""
    return shutil.which("wineserver", path=str(pathlib.Path(wine).parent)) or "wineserver"


def end_server(wine, prefix):
    subprocess.run([wineserver(wine), "-k"], env=wine_environment(prefix), capture_output=True, timeout=60)


def make_prefix(wine, prefix, display=None):
    """Replaces prefix by a new one whose server runs until end_server(); exits with a message on failure.
    Wine's desktop, started here, uses the X display given (programs with windows need it)."""
    if pathlib.Path(prefix).exists():
        end_server(wine, prefix)
    shutil.rmtree(prefix, ignore_errors=True)
    pathlib.Path(prefix).mkdir(parents=True)
    environment = wine_environment(prefix, display)
    # The server first (it puts itself in the background once it is ready),
    # so that Wine's own services, which wineboot starts, belong to it. They
    # keep the streams they were given for as long as the server runs: the
    # server gets none of ours, and the services a file, never a pipe that a
    # test would wait on.
    server = subprocess.run([wineserver(wine), "-p"], env=environment, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    if server.returncode != 0:
        sys.exit(f"cannot start the Wine server for {prefix}: exit code {server.returncode}")
    with tempfile.TemporaryFile() as said:
        boot = subprocess.run(command(wine, "wineboot", "--init"), env=environment, stdin=subprocess.DEVNULL,
                              stdout=said, stderr=said, timeout=300)
        if boot.returncode != 0:
            said.seek(0)
            sys.exit(f"cannot make the Wine prefix {prefix}: exit code {boot.returncode}\n"
                     f"{said.read().decode(errors='replace')}")


def check_program_runs(wine, prefix, program, expect):
    run = subprocess.run(command(wine, *program), env=wine_environment(prefix), capture_output=True, timeout=120)
    if not run.stdout.startswith(expect.encode()):
        sys.exit(f"the Wine loader does not run {program[0]}: exit code {run.returncode},\n"
                 f"standard output {run.stdout[:200]!r},\n"
                 f"standard error {run.stderr.decode(errors='replace')[-2000:]}\n"
                 "(a 32-bit program needs wine32:i386; scripts/install-dependencies installs it)")
    print(f"the Wine loader runs {os.path.basename(program[0])}: {run.stdout.splitlines()[0]!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    parser.add_argument("action", choices=["setup", "cleanup", "run"])
    parser.add_argument("--wine", required=True, help="the wine64 loader")
    parser.add_argument("--prefix", help="setup, cleanup: the prefix")
    parser.add_argument("--expect", help="setup: text the program's standard output must begin with "
                                         "(its exit code is not looked at)")
    parser.add_argument("program", nargs="*", help="setup, run: the program and its arguments")
    options = parser.parse_intermixed_args()  # the program's arguments follow the options
    if options.action == "run":
        os.execvp("setarch", command(options.wine, *options.program))
    if options.prefix is None:
        parser.error(f"{options.action} needs --prefix")
    if options.action == "cleanup":
        end_server(options.wine, options.prefix)
        return
    if not options.program or options.expect is None:
        parser.error("setup needs --expect and a program")
    make_prefix(options.wine, options.prefix)
    check_program_runs(options.wine, options.prefix, options.program, options.expect)


if __name__ == "__main__":
    main()
