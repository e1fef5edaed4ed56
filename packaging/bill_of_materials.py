#!/usr/bin/env python3
"""Writes what a Windows package contains, from the linker's maps of its
programs: the third-party notices THIRD-PARTY-NOTICES.txt (CR LF) and a
CycloneDX 1.6 bill of materials.

  bill_of_materials.py --maps DIR --record BUILDINFO.txt --notices OUT --bom OUT ENTRY=FILE...

Each ENTRY=FILE is a file of the package (its place in the ZIP, and the file
as it goes in: signed, when the release is signed); the map of a program
ENTRY .../<name>.exe is DIR/<name>.map. The notices name each third-party
component that a program contains, with its version, licence and the
programs that hold it, then give the GCC Runtime Library Exception and the
Debian copyright file of each component's package, as it stands on the
build machine. The bill of materials names the suite (its version and
commit, its licence NOASSERTION: its owner's to choose), every file of the
package with its SHA-256 (the notices too), and every third-party component
with its version, licence, package URL and the programs that contain it. Its
one time is the build record's SOURCE_DATE_EPOCH, so the same sources give
the same bytes."""
import argparse
import hashlib
import json
import pathlib
import sys
import time

import third_party

NOTICES_NAME = "THIRD-PARTY-NOTICES.txt"
PRODUCT = "Orvex desktop suite"
EXCEPTION_START = "GCC RUNTIME LIBRARY EXCEPTION"
EXCEPTION_END = "requirements of the license of GCC."


def build_record(path):
    text = pathlib.Path(path).read_text(encoding="utf-8")
    return dict(line.split(": ", 1) for line in text.splitlines() if ": " in line and not line.startswith(" "))


def program_contents(maps, entries):
    """{component: (Debian package, [program entries])} over the package's programs."""
    found = {}
    for entry in sorted(entries):
        if entry.endswith(".exe"):
            for component, package in third_party.program_contents(maps, entry).items():
                found.setdefault(component, (package, []))[1].append(entry)
    return dict(sorted(found.items(), key=lambda item: item[0].name))


def runtime_exception(found):
    """The GCC Runtime Library Exception, from the copyright file of a GCC component's package."""
    for component, (package, _) in found.items():
        text = third_party.copyright_text(package[0])
        start = text.find(EXCEPTION_START)
        end = text.find(EXCEPTION_END, start)
        if start >= 0 and end >= 0:
            return package[0], text[start:end + len(EXCEPTION_END)]
    raise LookupError("no copyright file of the linked packages holds the GCC Runtime Library Exception")


def notices(found, record):
    """The notices' text, with LF line ends."""
    title = f"{PRODUCT} {record['Version']} ({record['Architecture']}): third-party notices"
    parts = [title, "=" * len(title), "",
             "The programs of this package are linked statically: each one carries the code of the",
             "third-party components below that its linker took in. Each component's notices follow,",
             "as the copyright file of the Debian package that provided it gives them.", "",
             "Components", "----------"]
    copyrights = {}  # copyright text -> the packages and components it covers
    for component, (package, programs) in found.items():
        name, version, _ = package
        parts += [f"{component.name}: {component.description}",
                  f"  Version: {version} (Debian package {name})",
                  f"  Licence: {component.licence}",
                  f"  In: {', '.join(programs)}", ""]
        text = third_party.copyright_text(name)
        covered = copyrights.setdefault(text, ([], []))
        if name not in covered[0]:
            covered[0].append(name)
        covered[1].append(component.name)
    gcc_parts = [component.name for component in found if component.licence == third_party.GCC_RUNTIME]
    if gcc_parts:
        source, exception = runtime_exception(found)
        heading = "The GCC Runtime Library Exception"
        parts += [heading, "-" * len(heading),
                  f"{', '.join(gcc_parts)} are linked into the programs under the GNU General Public License,",
                  "version 3 or later, with this exception, which lets the programs be conveyed under terms",
                  f"of their owner's choice (from {third_party.copyright_file(source)}):", "", exception, ""]
    for text, (packages, components) in copyrights.items():
        heading = f"Notices of {', '.join(components)}"
        parts += [heading, "-" * len(heading),
                  f"The copyright file of the Debian package {' and '.join(packages)}, as it stands on the",
                  f"build machine ({third_party.copyright_file(packages[0])}):", "", text.rstrip("\n"), ""]
    return "\n".join(parts) + "\n"


def bill(found, files, record):
    """The CycloneDX 1.6 bill of materials as a dictionary."""
    epoch = int(record["Source-Date-Epoch"])
    suite = {"type": "application", "bom-ref": "suite", "name": PRODUCT, "version": record["Version"],
             "licenses": [{"license": {"name": "NOASSERTION"}}],
             "pedigree": {"commits": [{"uid": record["Commit"]}]},
             "properties": [{"name": "orvex:architecture", "value": record["Architecture"]},
                            {"name": "orvex:commit", "value": record["Commit"]}]}
    components = [{"type": "file", "bom-ref": f"file:{entry}", "name": entry,
                   "hashes": [{"alg": "SHA-256", "content": hashlib.sha256(data).hexdigest()}]}
                  for entry, data in files.items()]
    for component, (package, _) in found.items():
        components.append({"type": "library", "bom-ref": f"component:{component.name}", "name": component.name,
                           "version": package[1], "description": component.description,
                           "licenses": [{"expression": component.licence}], "purl": third_party.package_url(package)})
    contained = {entry: [f"component:{component.name}" for component, (_, programs) in found.items()
                         if entry in programs] for entry in files}
    dependencies = [{"ref": "suite", "dependsOn": [f"file:{entry}" for entry in files]}]
    dependencies += [{"ref": f"file:{entry}", "dependsOn": refs} for entry, refs in contained.items()]
    dependencies += [{"ref": f"component:{component.name}", "dependsOn": []} for component in found]
    return {"$schema": "http://cyclonedx.org/schema/bom-1.6.schema.json", "bomFormat": "CycloneDX",
            "specVersion": "1.6", "version": 1,
            "metadata": {"timestamp": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(epoch)), "component": suite},
            "components": components, "dependencies": dependencies}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--maps", required=True, type=pathlib.Path, help="the folder of the programs' link maps")
    parser.add_argument("--record", required=True, help="the build record, BUILDINFO.txt")
    parser.add_argument("--notices", required=True, type=pathlib.Path, help=f"where {NOTICES_NAME} goes")
    parser.add_argument("--bom", required=True, type=pathlib.Path, help="where the bill of materials goes")
    parser.add_argument("entries", nargs="+", help="ENTRY=FILE: each file of the package")
    options = parser.parse_args()
    entries = dict(entry.split("=", 1) for entry in options.entries)
    record = build_record(options.record)
    try:
        found = program_contents(options.maps, entries)
    except LookupError as problem:
        sys.exit(f"bill_of_materials.py: {problem}")
    options.notices.write_bytes(notices(found, record).replace("\n", "\r\n").encode("utf-8"))
    files = {entry: pathlib.Path(path).read_bytes() for entry, path in sorted(entries.items())}
    files[NOTICES_NAME] = options.notices.read_bytes()
    options.bom.write_text(json.dumps(bill(found, dict(sorted(files.items())), record), indent=2) + "\n")


if __name__ == "__main__":
    main()
