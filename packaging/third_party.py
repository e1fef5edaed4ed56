"""What third-party code a Windows program contains, read from the linker's
map of it: each archive member and object the linker took in, outside the
build folder, grouped into components, each with the Debian package that
holds its files on the build machine.

A file that belongs to no component below is an error: a new library
entered a program, and its notice and licence must be added here before
the package can be made."""
import dataclasses
import functools
import os
import re
import subprocess
import urllib.parse
from typing import Optional

GCC_RUNTIME = "GPL-3.0-or-later WITH GCC-exception-3.1"


@dataclasses.dataclass(frozen=True)
class Component:
    name: str
    description: str
    package: str  # a pattern of the Debian package names that hold its files
    files: Optional[frozenset]  # the file names it takes in; None: every other file of those packages
    licence: str  # an SPDX licence expression, as the package's copyright file gives it


# In the order a file is matched against them: the first that holds it has it.
COMPONENTS = [
    Component("libstdc++", "the GNU C++ runtime library (from GCC)", r"g\+\+-mingw-w64-(i686|x86-64)-posix",
              frozenset({"libstdc++.a", "libsupc++.a"}), GCC_RUNTIME),
    Component("libgcc", "GCC's low-level runtime library and start-up objects", r"gcc-mingw-w64-(i686|x86-64)-posix",
              frozenset({"libgcc.a", "libgcc_eh.a", "crtbegin.o", "crtend.o"}), GCC_RUNTIME),
    Component("libssp", "GCC's stack guard library: stack cookies and checked copies",
              r"gcc-mingw-w64-(i686|x86-64)-posix", frozenset({"libssp.a", "libssp_nonshared.a"}), GCC_RUNTIME),
    Component("winpthreads", "the mingw-w64 POSIX threads library, which the C++ runtime calls",
              r"mingw-w64-(i686|x86-64)-dev", frozenset({"libpthread.a", "libwinpthread.a"}), "MIT AND BSD-3-Clause"),
    Component("mingw-w64-crt", "the mingw-w64 C runtime: start-up code, C library additions (with David Gay's "
              "gdtoa), and the import libraries of the Windows DLLs", r"mingw-w64-(i686|x86-64)-dev", None,
              "ZPL-2.1 AND LicenseRef-public-domain AND LicenseRef-gdtoa-Lucent"),
]

# An archive member the linker took in: "archive(member)" at the start of a
# line of the map's first part; an object it loaded: "LOAD path".
MEMBER = re.compile(r"^(\S+\.a)\((\S+)\)$", re.MULTILINE)
LOADED_OBJECT = re.compile(r"^LOAD (\S+\.o)$", re.MULTILINE)


def third_party_files(map_text):
    """The files outside the build folder whose code went into the program:
    archives with a member taken in, and objects loaded; absolute, without ".."."""
    archives = {match.group(1) for match in MEMBER.finditer(map_text)}
    objects = {match.group(1) for match in LOADED_OBJECT.finditer(map_text)}
    return sorted({os.path.normpath(path) for path in archives | objects if os.path.isabs(path)})


@functools.lru_cache(maxsize=None)
def debian_package(path):
    """The Debian package that holds path, with its version and architecture."""
    owner = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True)
    if owner.returncode != 0:
        raise LookupError(f"{path} belongs to no Debian package")
    name = owner.stdout.split(":", 1)[0].split(",")[0].strip()
    return name, *installed(name)


@functools.lru_cache(maxsize=None)
def installed(name):
    fields = subprocess.run(["dpkg-query", "-W", "-f=${Version} ${Architecture}", name], capture_output=True,
                            text=True, check=True).stdout.split()
    return fields[0], fields[1]


def component_of(path):
    """The component that path belongs to, with its Debian package (name, version, architecture)."""
    package = debian_package(path)
    for component in COMPONENTS:
        if re.fullmatch(component.package, package[0]) and \
                (component.files is None or os.path.basename(path) in component.files):
            return component, package
    raise LookupError(f"{path} (Debian package {package[0]}) belongs to no known component: add it, with its "
                      "licence, to packaging/third_party.py, so that the package carries its notice")


def contents(map_text):
    """{component: (name, version, architecture) of its Debian package} for one program's map."""
    found = {}
    for path in third_party_files(map_text):
        component, package = component_of(path)
        if found.setdefault(component, package) != package:
            raise LookupError(f"{component.name} comes from two Debian packages: {found[component]} and {package}")
    return found


def program_contents(maps, entry):
    """contents() of the program at entry (.../<name>.exe) of a package, from maps/<name>.map."""
    name = entry.rsplit("/", 1)[-1][:-len(".exe")]
    return contents((maps / f"{name}.map").read_text(errors="replace"))


def copyright_file(package_name):
    return f"/usr/share/doc/{package_name}/copyright"


def copyright_text(package_name):
    """The Debian copyright file of a package, as it stands on this machine."""
    with open(copyright_file(package_name), encoding="utf-8") as text:
        return text.read()


def package_url(package):
    """The package URL of a Debian package (name, version, architecture)."""
    name, version, architecture = package
    return (f"pkg:deb/debian/{urllib.parse.quote(name, safe='')}@{urllib.parse.quote(version, safe='')}"
            f"?arch={architecture}")
