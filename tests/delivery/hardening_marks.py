"""The protections a shipped Windows program must carry, read back from the
program itself, as Windows' own binary checks read them: each missing mark
is a problem naming the program and the mark.

- In the PE header: a dynamic base with its relocations, NX, Terminal-Server
  aware; on 32-bit no SEH handler of its own (NO_SEH), on 64-bit a
  high-entropy address space and a base above 4 GB.
- No section both writable and executable, or shared and writable.
- Stack cookies: the stack guard's failure routine is linked in, which only
  a function with a cookie (or a checked copy) calls.
- 32-bit: no code that registers an SEH handler (a write to the thread's
  handler list at %fs:0), which NO_SEH would leave uncalled.
- The DLL search is limited to System32 before anything is loaded: the
  program asks for SetDefaultDllDirectories, and, run under Wine, calls it
  with LOAD_LIBRARY_SEARCH_SYSTEM32 (Wine's relay trace shows the call)."""
import os
import pathlib
import re
import subprocess
import tempfile

import pefile

import under_wine

HIGH_ENTROPY_VA, DYNAMIC_BASE, NX_COMPAT, NO_SEH, TERMINAL_SERVER_AWARE = 0x20, 0x40, 0x100, 0x400, 0x8000
HEADER_MARKS = {
    "win32": {"dynamic base": DYNAMIC_BASE, "NX": NX_COMPAT, "Terminal-Server aware": TERMINAL_SERVER_AWARE,
              "no SEH": NO_SEH},
    "win64": {"dynamic base": DYNAMIC_BASE, "NX": NX_COMPAT, "Terminal-Server aware": TERMINAL_SERVER_AWARE,
              "high-entropy VA": HIGH_ENTROPY_VA},
}
RELOCATIONS_STRIPPED = 0x1
BASE_RELOCATION_DIRECTORY = 5
SHARED, EXECUTABLE, WRITABLE = 0x10000000, 0x20000000, 0x80000000
STACK_GUARD_FAILURE = b"*** stack smashing detected ***"
LIBRARY_SEARCH_CALL = b"SetDefaultDllDirectories"
LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x800
# A write to %fs:0, the head of the thread's list of SEH handlers.
SEH_REGISTRATION = re.compile(r",%fs:0x0\s*$", re.MULTILINE)
DISASSEMBLERS = {"win32": "i686-w64-mingw32-objdump", "win64": "x86_64-w64-mingw32-objdump"}


def disassembly(data, kind):
    with tempfile.NamedTemporaryFile(suffix=".exe") as program:
        program.write(data)
        program.flush()
        return subprocess.run([DISASSEMBLERS[kind], "-d", program.name], capture_output=True, text=True,
                              check=True).stdout


def header_problems(name, image, kind):
    characteristics = image.OPTIONAL_HEADER.DllCharacteristics
    problems = [f"{name}: not marked {mark}" for mark, bit in HEADER_MARKS[kind].items()
                if not characteristics & bit]
    relocations = image.OPTIONAL_HEADER.DATA_DIRECTORY[BASE_RELOCATION_DIRECTORY]
    if image.FILE_HEADER.Characteristics & RELOCATIONS_STRIPPED or relocations.Size == 0:
        problems.append(f"{name}: no relocations, so the dynamic base cannot move it")
    if kind == "win64" and image.OPTIONAL_HEADER.ImageBase <= 0xFFFFFFFF:
        problems.append(f"{name}: its base {image.OPTIONAL_HEADER.ImageBase:#x} is not above 4 GB")
    return problems


def section_problems(name, image):
    problems = []
    for section in image.sections:
        flags, title = section.Characteristics, section.Name.rstrip(b"\0").decode(errors="replace")
        if flags & WRITABLE and flags & EXECUTABLE:
            problems.append(f"{name}: section {title} is both writable and executable")
        if flags & WRITABLE and flags & SHARED:
            problems.append(f"{name}: section {title} is both shared and writable")
    return problems


def library_search_called(wine, name, data):
    """Whether the program, run with -V under Wine, limits the DLL search to System32."""
    with tempfile.TemporaryDirectory() as folder:
        program = pathlib.Path(folder) / pathlib.Path(name).name
        program.write_bytes(data)
        run = subprocess.run(under_wine.command(wine, str(program), "-V"), cwd=folder,
                             env=dict(os.environ, WINEDEBUG="+relay"), capture_output=True, timeout=120)
    return f"SetDefaultDllDirectories({LOAD_LIBRARY_SEARCH_SYSTEM32:08x})".encode() in run.stderr


def problems(name, data, kind, wine=None):
    """What the program lacks; with a Wine loader given, it is also run (with -V) to see its DLL search."""
    image = pefile.PE(data=data, fast_load=True)
    found = header_problems(name, image, kind) + section_problems(name, image)
    if STACK_GUARD_FAILURE not in data:
        found.append(f"{name}: no stack cookies (the stack guard's failure routine is not linked in)")
    if LIBRARY_SEARCH_CALL not in data:
        found.append(f"{name}: does not limit the DLL search (no {LIBRARY_SEARCH_CALL.decode()})")
    elif wine is not None and not library_search_called(wine, name, data):
        found.append(f"{name}: run, it did not limit the DLL search to System32")
    if kind == "win32" and SEH_REGISTRATION.search(disassembly(data, kind)):
        found.append(f"{name}: registers an SEH handler of its own, which NO_SEH leaves uncalled")
    return found
