#!/usr/bin/env python3
"""The package check's notices and bill of materials must catch each fault
a release could ship with: every row takes the built package, spoils one
thing, and the check must name it (and the package as built must pass).

  check_bill_faults.py --zip PATH --link-maps DIR"""
import argparse
import json
import pathlib
import re
import sys
import tempfile
import zipfile

import bill_check

UNKNOWN_LIBRARY = ("/usr/lib/gcc/i686-w64-mingw32/12-posix/libquadmath.a(quadmath.o)\n"
                   "                              foo.o (sqrtq)\n")


def changed_hash(files, bill_name, maps):
    files["README.txt"] = files["README.txt"] + b"\r\n"


def missing_notice(files, bill_name, maps):
    notices = files[bill_check.NOTICES].decode()
    files[bill_check.NOTICES] = re.sub(r"\r\nwinpthreads: ", "\r\nthreads: ", notices).encode()


def invalid_bill(files, bill_name, maps):
    bill = json.loads(files[bill_name])
    bill["components"][0]["type"] = "executable file"
    files[bill_name] = json.dumps(bill).encode()


def unknown_library(files, bill_name, maps):
    text = (maps / "clockit.map").read_text()
    (maps / "clockit.map").write_text(text.replace("(symbol)\n\n", "(symbol)\n\n" + UNKNOWN_LIBRARY, 1))


# Each fault, and what the check must say of it.
FAULTS = [
    (changed_hash, "README.txt is not named with its SHA-256"),
    (missing_notice, "no notice of winpthreads"),
    (invalid_bill, "is no valid CycloneDX 1.6"),
    (unknown_library, "libquadmath.a (Debian package gcc-mingw-w64-i686-posix) belongs to no known component"),
]


def run_check(files, kind, version, maps, bill_name):
    """The check's problems, with the bill beside the package as the packages folder holds it."""
    with tempfile.TemporaryDirectory() as beside:
        (pathlib.Path(beside) / bill_name).write_bytes(files[bill_name])
        return bill_check.problems(files, kind, version, maps, pathlib.Path(beside))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--zip", required=True, type=pathlib.Path)
    parser.add_argument("--link-maps", required=True, type=pathlib.Path)
    options = parser.parse_args()
    _, version, kind = options.zip.stem.split("-")
    top = options.zip.stem + "/"
    with zipfile.ZipFile(options.zip) as archive:
        built = {name[len(top):]: archive.read(name) for name in archive.namelist() if not name.endswith("/")}
    bill_name = f"{options.zip.stem}.cdx.json"
    failures = 0
    for fault, said in [(None, None)] + FAULTS:
        with tempfile.TemporaryDirectory() as folder:
            maps = pathlib.Path(folder)
            for source in options.link_maps.glob("*.map"):
                (maps / source.name).write_bytes(source.read_bytes())
            files = dict(built)
            if fault is not None:
                fault(files, bill_name, maps)
            problems = run_check(files, kind, version, maps, bill_name)
        name = fault.__name__.replace("_", " ") if fault else "the package as built"
        passed = not problems if fault is None else any(said in problem for problem in problems)
        failures += not passed
        print(("ok   " if passed else "FAIL ") + name)
        if not passed:
            print("     the check said: " + ("\n     ".join(problems) or "nothing"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
