#!/usr/bin/env python3
"""Builds a Windows package a second time, in another folder and later, and
compares the two builds byte for byte: the ZIP, each entry in it, and the
programs and the manual of both build folders. On a difference it names the
file and the first differing offset, and fails.

  check_rebuild.py --source DIR --preset win32 --build DIR --zip PATH"""
import argparse
import pathlib
import subprocess
import sys
import tempfile
import time
import zipfile

# What a package ships from the build folder's bin/ (the tests are not shipped).
SHIPPED = ["pressGo.exe", "hexpeek.exe", "lintally.exe", "trashlist.exe", "purgeit.exe", "linepick.exe",
           "clockit.exe", "console_stand_in.exe", "SeekDocs.pdf"]
ZIP_RESOLUTION = 2  # seconds: a later build must not fall in the same ZIP time step


def first_difference(one, other):
    """The first offset at which two byte strings differ, or None."""
    for offset, (a, b) in enumerate(zip(one, other)):
        if a != b:
            return offset
    return None if len(one) == len(other) else min(len(one), len(other))


def differences(name, one, other):
    offset = first_difference(one, other)
    if offset is None:
        return []
    return [f"{name}: differs at offset {offset} ({len(one)} and {len(other)} bytes)"]


def entry_record(info):
    """What a ZIP holds of an entry besides its bytes."""
    return (info.date_time, info.create_system, info.external_attr, info.compress_type, info.extra)


def zip_differences(name, first, second):
    """The ZIPs' first difference, then the entries whose bytes or records differ."""
    problems = differences(name, first.read_bytes(), second.read_bytes())
    if problems:
        with zipfile.ZipFile(first) as one, zipfile.ZipFile(second) as other:
            if one.namelist() != other.namelist():
                problems.append(f"{name}: the entries differ or stand in another order")
            for entry in sorted(set(one.namelist()) & set(other.namelist())):
                problems += differences(f"{name}: {entry}", one.read(entry), other.read(entry))
                if entry_record(one.getinfo(entry)) != entry_record(other.getinfo(entry)):
                    problems.append(f"{name}: {entry}: {entry_record(one.getinfo(entry))} and "
                                    f"{entry_record(other.getinfo(entry))}")
    return problems


def rebuild(source, preset, folder):
    """Configures and builds the package in folder (tests left out); gives its packages folder."""
    build, packages = folder / "build", folder / "packages"
    subprocess.run(["cmake", "--preset", preset, "-B", str(build), "-DBUILD_TESTING=OFF",
                    f"-DSUITE_PACKAGE_DIR={packages}"], cwd=source, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(build), "--target", "package"], cwd=source, check=True,
                   stdout=subprocess.DEVNULL)
    return build, packages


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, type=pathlib.Path, help="the sources' top folder")
    parser.add_argument("--preset", required=True, help="the configure preset of the first build")
    parser.add_argument("--build", required=True, type=pathlib.Path, help="the first build's folder")
    parser.add_argument("--zip", required=True, type=pathlib.Path, help="the first build's package")
    options = parser.parse_args()
    if not options.zip.exists():
        print(f"FAIL {options.zip} is missing; make it with: cmake --build --preset {options.preset} --target package")
        return 1
    wait = options.zip.stat().st_mtime + ZIP_RESOLUTION - time.time()
    if wait > 0:
        time.sleep(wait)
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="orvex-rebuild-") as folder:
        build, packages = rebuild(options.source, options.preset, pathlib.Path(folder))
        problems = zip_differences(options.zip.name, options.zip, packages / options.zip.name)
        for name in SHIPPED:
            problems += differences(name, (options.build / "bin" / name).read_bytes(),
                                    (build / "bin" / name).read_bytes())
    took = time.monotonic() - started
    if problems:
        print(f"FAIL the second build, in {folder} after {took:.0f} s, differs:")
        for problem in problems:
            print("     " + problem)
        return 1
    print(f"ok   a second build in another folder, {took:.0f} s later, gave the same bytes: "
          f"{options.zip.name} and {', '.join(SHIPPED)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
