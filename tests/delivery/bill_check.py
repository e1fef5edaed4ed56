"""Holds a package's third-party notices and bill of materials to what its
programs contain: the bill is valid CycloneDX 1.6 by the CycloneDX project's
own validator (tests/delivery/cyclonedx, installed from npm by
scripts/install-dependencies), names every other file of the ZIP with its
SHA-256, and every component that the linker's maps show in a program has
its notice (with its package's copyright file), and stands in the bill with
its version, licence and package URL as contained by that program."""
import hashlib
import json
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "packaging"))
import third_party  # noqa: E402
from bill_of_materials import NOTICES_NAME as NOTICES  # noqa: E402

VALIDATOR = pathlib.Path(__file__).resolve().parent / "cyclonedx" / "validate.mjs"


def validation_problems(name, data):
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / name
        path.write_bytes(data)
        run = subprocess.run(["node", str(VALIDATOR), str(path)], capture_output=True, text=True)
    return [] if run.returncode == 0 else [f"{name} is no valid CycloneDX 1.6: {run.stdout[:1500]}{run.stderr[-1500:]}"]


def file_problems(name, bill, files):
    """Every file of the ZIP but the bill itself is named with its SHA-256, and nothing else is."""
    named = {component["name"]: component for component in bill.get("components", [])
             if component.get("type") == "file"}
    problems = []
    for entry, data in files.items():
        if entry == name:
            continue
        hashes = {item.get("alg"): item.get("content") for item in named.pop(entry, {}).get("hashes", [])}
        if hashes.get("SHA-256") != hashlib.sha256(data).hexdigest():
            problems.append(f"{name}: {entry} is not named with its SHA-256 ({hashes.get('SHA-256')})")
    problems += [f"{name}: names {entry}, which the ZIP does not hold" for entry in named]
    return problems


def component_problems(name, bill, notices, files, maps):
    """Every component in a program's link map has its notice and its place in the bill."""
    libraries = {component["name"]: component for component in bill.get("components", [])
                 if component.get("type") == "library"}
    contains = {item["ref"]: set(item.get("dependsOn", [])) for item in bill.get("dependencies", [])}
    problems = []
    for entry in sorted(entry for entry in files if entry.endswith(".exe")):
        try:
            found = third_party.program_contents(maps, entry)
        except (LookupError, OSError) as problem:
            problems.append(f"{entry}: {problem}")
            continue
        for component, package in found.items():
            copyright_text = third_party.copyright_text(package[0])
            if f"\n{component.name}: " not in notices or copyright_text.rstrip("\n") not in notices:
                problems.append(f"{NOTICES}: no notice of {component.name}, which {entry} contains")
            library = libraries.get(component.name, {})
            if library.get("version") != package[1] or library.get("purl") != third_party.package_url(package) or \
                    library.get("licenses") != [{"expression": component.licence}]:
                problems.append(f"{name}: {component.name} is not named with its version, package URL and "
                                f"licence: {library}")
            if f"component:{component.name}" not in contains.get(f"file:{entry}", set()):
                problems.append(f"{name}: {entry} is not said to contain {component.name}")
    return problems


def problems(files, kind, version, maps, beside):
    """files: the ZIP's files by their place in it; maps: the build's link-map folder; beside: the
    packages folder, which holds a copy of the bill."""
    name = f"OrvexSuite-{version}-{kind}.cdx.json"
    data = files.get(name)
    if data is None:
        return [f"no bill of materials {name}"]
    found = validation_problems(name, data)
    if not (beside / name).exists() or (beside / name).read_bytes() != data:
        found.append(f"{beside / name} is not the ZIP's bill of materials")
    notices = files.get(NOTICES, b"").decode("utf-8", errors="replace").replace("\r\n", "\n")
    bill = json.loads(data)
    found += file_problems(name, bill, files)
    found += component_problems(name, bill, notices, files, maps)
    metadata = bill.get("metadata", {}).get("component", {})
    if metadata.get("version") != version or metadata.get("licenses") != [{"license": {"name": "NOASSERTION"}}]:
        found.append(f"{name}: the suite is not named with its version and licence NOASSERTION: {metadata}")
    return found
