#!/usr/bin/env python3
"""Checks a Windows package ZIP: exactly the seven programs (built for the
named machine, the launcher a GUI program and the tools console programs),
each with a version resource that gives the version the program itself
reports and the product's name, and a manifest that asks for no elevation
and declares long paths, each within its size budget; every program of the
ZIP carrying every protection mark of hardening_marks.py; the manual, the
sample pressGo.txt, the readme with CR LF line ends, the build record, and
the demo folder; that the
programs whose inner loops scan bytes carry the byte scanner's SSE2
instructions; that the entries stand in name order, all dated the build
record's SOURCE_DATE_EPOCH; that SHA256SUMS beside the ZIP gives its sum;
and that the third-party notices and the bill of materials tell what the
programs contain (bill_check.py).

Runs under Debian's own Python, whose pefile module reads the resources; the
programs run under the given Wine loader to report their versions."""
import argparse
import hashlib
import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile

import pefile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "packaging"))
import bill_check  # noqa: E402
import hardening_marks  # noqa: E402
import under_wine  # noqa: E402
from reproducible_zip import entry_time  # noqa: E402

PROGRAMS = ["pressGo", "hexpeek", "lintally", "trashlist", "purgeit", "linepick", "clockit"]
MACHINES = {"win32": 0x14C, "win64": 0x8664}  # i386, x86-64
GUI, CONSOLE = 2, 3
DEFAULT_CONFIGURATION = b"java.exe Orvex[Start]\r\n1000\r\n1\r\n276\r\n276\r\n"
PRODUCT_NAME = "Orvex desktop suite"
SUPPORTED_SYSTEMS = {  # Windows 7, 8, 8.1, and 10 and 11
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}
# The size budgets of the shipped 32-bit build, in bytes. pressGo's goal is
# 300 KiB, but its two 24-bit pictures alone take 186 KiB, and the C++ string
# library with its exception classes 78 KiB and the POSIX thread library
# 32 KiB; its budget keeps it from growing while that stands.
# The programs whose inner loops go through the byte scanner, and the SSE2
# instructions of its vector paths (compare bytes, gather their top bits):
# a build without them has fallen back to a byte at a time.
SCANNING_PROGRAMS = ["linepick.exe", "lintally.exe", "hexpeek.exe"]
VECTOR_INSTRUCTIONS = ["pcmpeqb", "pmovmskb"]
BUDGETS = {"win32": {"console": 200 * 1024, "pressGo.exe": 440 * 1024, "package": 1024 * 1024}}


def executable_kind(data):
    """The machine and the subsystem of a PE file, or None."""
    if data[:2] != b"MZ":
        return None
    header, = struct.unpack_from("<I", data, 0x3C)
    if data[header:header + 4] != b"PE\0\0":
        return None
    machine, = struct.unpack_from("<H", data, header + 4)
    subsystem, = struct.unpack_from("<H", data, header + 24 + 68)  # the same offset in PE32 and PE32+
    return machine, subsystem


def crlf_only(data):
    return data.count(b"\n") > 0 and data.count(b"\n") == data.count(b"\r\n") == data.count(b"\r")


def reported_version(wine, name, data):
    """The version a program reports with -V (pressGo in version.txt): the
    last word of the report's first line."""
    with tempfile.TemporaryDirectory() as folder:
        program = pathlib.Path(folder) / name
        program.write_bytes(data)
        run = subprocess.run(under_wine.command(wine, str(program), "-V"), cwd=folder, capture_output=True,
                             timeout=60)
        report = (pathlib.Path(folder) / "version.txt").read_bytes() if name == "pressGo.exe" \
            else run.stdout + run.stderr
    words = report.splitlines()[0].split() if report else []
    return words[-1].decode() if words else f"nothing (exit code {run.returncode})"


def resource_problems(name, data, wine, fields):
    """What is wrong with a program's version resource and manifest; what
    Explorer's Properties would show of them goes into fields."""
    problems = []
    image = pefile.PE(data=data)
    strings = {}
    for info in getattr(image, "FileInfo", [[]])[0]:
        for table in getattr(info, "StringTable", []):
            strings.update({key.decode(): value.decode() for key, value in table.entries.items()})
    version = reported_version(wine, name, data)
    program = name[:-len(".exe")]
    wanted = {"FileVersion": version, "ProductVersion": version, "ProductName": PRODUCT_NAME,
              "InternalName": program, "OriginalFilename": name}
    for key, value in wanted.items():
        if strings.get(key) != value:
            problems.append(f"{name}: {key} is {strings.get(key)!r}, not {value!r}")
    if not strings.get("FileDescription"):
        problems.append(f"{name}: no FileDescription")
    # The numeric version: the whole number, then the thousandths.
    whole, _, fraction = version.partition(".")
    fixed = image.VS_FIXEDFILEINFO[0] if hasattr(image, "VS_FIXEDFILEINFO") else None
    if fixed is None or (fixed.FileVersionMS, fixed.FileVersionLS) != (int(whole) << 16 | int((fraction + "000")[:3]), 0):
        problems.append(f"{name}: the numeric version does not say {version}")
    manifests = [entry for entry in image.DIRECTORY_ENTRY_RESOURCE.entries if entry.id == 24]
    if not manifests:
        return problems + [f"{name}: no manifest"]
    place = manifests[0].directory.entries[0].directory.entries[0].data.struct
    manifest = ElementTree.fromstring(image.get_data(place.OffsetToData, place.Size))
    levels = [element.get("level") for element in manifest.iter() if element.tag.endswith("requestedExecutionLevel")]
    systems = {element.get("Id") for element in manifest.iter() if element.tag.endswith("supportedOS")}
    long_paths = [element.text for element in manifest.iter() if element.tag.endswith("}longPathAware")]
    fields.append(f"{name} ({len(data)} bytes): version {fixed.FileVersionMS >> 16 if fixed else '?'}."
                  f"{fixed.FileVersionMS & 0xFFFF if fixed else '?'}.0.0, reports {version!r}, "
                  + ", ".join(f"{key} {value!r}" for key, value in sorted(strings.items()))
                  + f"; manifest: execution level {levels}, {len(systems)} supported systems, "
                  f"longPathAware {long_paths}")
    if levels != ["asInvoker"]:
        problems.append(f"{name}: the manifest asks for the execution level {levels}")
    if systems != SUPPORTED_SYSTEMS:
        problems.append(f"{name}: the manifest names the systems {sorted(systems)}")
    if long_paths != ["true"]:
        problems.append(f"{name}: the manifest does not declare longPathAware ({long_paths})")
    return problems


def vector_problems(name, data, kind):
    listing = hardening_marks.disassembly(data, kind)
    missing = [instruction for instruction in VECTOR_INSTRUCTIONS
               if not re.search(rf"\t{instruction}\s", listing)]
    return [f"{name}: no {', '.join(missing)}: the byte scanner's SSE2 paths are not in it"] if missing else []


def size_problems(path, files, kind):
    budgets = BUDGETS.get(kind)
    if budgets is None:
        return []
    problems = []
    for program in PROGRAMS:
        name = f"{program}.exe"
        budget = budgets.get(name, budgets["console"])
        if len(files.get(name, b"")) > budget:
            problems.append(f"{name}: {len(files[name])} bytes, more than {budget}")
    if pathlib.Path(path).stat().st_size > budgets["package"]:
        problems.append(f"the package: {pathlib.Path(path).stat().st_size} bytes, more than {budgets['package']}")
    return problems


def check(path, kind, wine, fields, link_maps):
    top = pathlib.Path(path).name[:-len(".zip")] + "/"
    archive = zipfile.ZipFile(path)
    files = {name[len(top):]: archive.read(name) for name in archive.namelist()
             if name.startswith(top) and not name.endswith("/")}
    wanted = {f"{program}.exe" for program in PROGRAMS} | {"SeekDocs.pdf", "pressGo.txt", "README.txt",
                                                           "demo/pressGo.exe", "demo/console_stand_in.exe",
                                                           "demo/pressGo.txt", "BUILDINFO.txt",
                                                           bill_check.NOTICES, f"{top[:-1]}.cdx.json"}
    problems = []
    if set(files) != wanted or any(not name.startswith(top) for name in archive.namelist()):
        problems.append(f"holds {sorted(archive.namelist())}")
    for name, data in files.items():
        if name.endswith(".exe"):
            subsystem = GUI if name.endswith(("pressGo.exe", "console_stand_in.exe")) else CONSOLE
            if executable_kind(data) != (MACHINES[kind], subsystem):
                problems.append(f"{name}: machine and subsystem {executable_kind(data)}")
            shipped_program = name in {f"{program}.exe" for program in PROGRAMS}
            # The demo's stand-in takes no -V: its DLL search is not run to be seen.
            problems += hardening_marks.problems(name, data, kind, wine if shipped_program else None)
            if shipped_program:
                problems += resource_problems(name, data, wine, fields)
            if name in SCANNING_PROGRAMS:
                problems += vector_problems(name, data, kind)
    problems += size_problems(path, files, kind)
    if not files.get("SeekDocs.pdf", b"").startswith(b"%PDF-"):
        problems.append("SeekDocs.pdf is no PDF")
    if files.get("pressGo.txt") != DEFAULT_CONFIGURATION:
        problems.append(f"pressGo.txt {files.get('pressGo.txt')!r}")
    if not files.get("demo/pressGo.txt", b"").startswith(b"console_stand_in.exe ") or \
            not crlf_only(files.get("demo/pressGo.txt", b"")):
        problems.append(f"demo/pressGo.txt {files.get('demo/pressGo.txt')!r}")
    readme = files.get("README.txt", b"")
    if not crlf_only(readme) or any(f"{program}.exe".encode() not in readme for program in PROGRAMS):
        problems.append("README.txt lacks CR LF line ends or a program")
    if not crlf_only(files.get(bill_check.NOTICES, b"")):
        problems.append(f"{bill_check.NOTICES} lacks CR LF line ends")
    version = top[:-1].split("-")[1]
    problems += bill_check.problems(files, kind, version, link_maps, pathlib.Path(path).parent)
    return problems + record_problems(archive, files.get("BUILDINFO.txt", b""), kind) + sum_problems(path)


def record_problems(archive, record, kind):
    """The build record names the architecture, the commit, SOURCE_DATE_EPOCH
    and the tools; the entries stand in name order, dated that epoch."""
    fields = dict(line.split(": ", 1) for line in record.decode(errors="replace").splitlines() if ": " in line)
    problems = []
    if not crlf_only(record) or fields.get("Architecture") != kind or b"Build-Tools:" not in record or \
            not re.fullmatch(r"[0-9a-f]{40}(\+changes)?", fields.get("Commit", "")) or \
            not fields.get("Source-Date-Epoch", "").isdigit():
        return [f"BUILDINFO.txt {record[:300]!r}"]
    dated = entry_time(int(fields["Source-Date-Epoch"]))
    names = [info.filename for info in archive.infolist()]
    if names != sorted(names):
        problems.append(f"the entries are not in name order: {names}")
    problems += [f"{info.filename}: dated {info.date_time}, not {dated}" for info in archive.infolist()
                 if info.date_time != dated]
    return problems


def sum_problems(path):
    """SHA256SUMS beside the ZIP gives its SHA-256 sum."""
    zip_path = pathlib.Path(path)
    sums = zip_path.with_name("SHA256SUMS")
    line = f"{hashlib.sha256(zip_path.read_bytes()).hexdigest()}  {zip_path.name}"
    if not sums.exists() or line not in sums.read_text().splitlines():
        return [f"{sums} lacks the line {line!r}"]
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wine", required=True, help="the wine64 loader, to run the programs")
    parser.add_argument("--fields", help="write here what the programs' version resources and manifests say")
    parser.add_argument("--link-maps", required=True, type=pathlib.Path,
                        help="the build's folder of the programs' link maps")
    parser.add_argument("packages", nargs="+", help="kind=path, kind being win32 or win64")
    options = parser.parse_args()
    failures = 0
    for package in options.packages:
        kind, path = package.split("=", 1)
        if not pathlib.Path(path).exists():
            problems = [f"missing; make it with: cmake --build --preset {kind} --target package"]
        else:
            fields = [f"{pathlib.Path(path).name} ({pathlib.Path(path).stat().st_size} bytes)"]
            problems = check(path, kind, options.wine, fields, options.link_maps)
            if options.fields:
                pathlib.Path(options.fields).write_text("\n".join(fields) + "\n")
        failures += bool(problems)
        print(("ok   " if not problems else "FAIL ") + path)
        for problem in problems:
            print("     " + problem)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
