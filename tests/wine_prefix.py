#!/usr/bin/env python3
"""Makes a fresh Wine prefix for a Windows build's tests and proves that the
loader really runs a program of that build in it: the program's output must
be seen. Without the 32-bit Wine, wine64 ends a 32-bit program with exit code
0 and no output at all, so a test that only looks at exit codes or at the
absence of files could pass by running nothing; this check fails instead."""
import argparse
import os
import shutil
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wine", required=True, help="the wine64 loader")
    parser.add_argument("--prefix", required=True, help="the prefix to make, removed first")
    parser.add_argument("--expect", required=True,
                        help="text the program's standard output must begin with (its exit code is not looked at)")
    parser.add_argument("program", nargs="+", help="the program and its arguments")
    options = parser.parse_args()

    # A prefix made before the 32-bit Wine was installed cannot run 32-bit
    # programs, so every run starts from a new one.
    shutil.rmtree(options.prefix, ignore_errors=True)
    environment = dict(os.environ, WINEPREFIX=options.prefix, WINEDEBUG="-all")
    boot = subprocess.run([options.wine, "wineboot", "--init"], env=environment, capture_output=True, timeout=300)
    if boot.returncode != 0:
        sys.exit(f"cannot make the Wine prefix {options.prefix}: exit code {boot.returncode}\n"
                 f"{boot.stderr.decode(errors='replace')}")

    run = subprocess.run([options.wine] + options.program, env=environment, capture_output=True, timeout=120)
    if not run.stdout.startswith(options.expect.encode()):
        sys.exit(f"the Wine loader does not run {options.program[0]}: exit code {run.returncode},\n"
                 f"standard output {run.stdout[:200]!r},\n"
                 f"standard error {run.stderr.decode(errors='replace')[-2000:]}\n"
                 "(a 32-bit program needs wine32:i386; scripts/install-dependencies installs it)")
    print(f"the Wine loader runs {os.path.basename(options.program[0])}: {run.stdout.splitlines()[0]!r}")


if __name__ == "__main__":
    main()
