"""The shape of one black-box case, shared by every table."""
import dataclasses
import re
from typing import Callable, Dict, List, Optional, Union


class Directory:
    """Stands for a folder in a case's files."""

    def __eq__(self, other):
        return isinstance(other, Directory)

    def __repr__(self):
        return "Directory()"


class Fifo:
    """Stands for a named pipe in a case's files (POSIX only)."""

    def __eq__(self, other):
        return isinstance(other, Fifo)

    def __repr__(self):
        return "Fifo()"


class Device:
    """Stands for a character device node of the case's own, made with mknod
    (POSIX, as root): by default one that takes no byte, as /dev/full does.
    A program must write a device in place, never replace it."""

    def __init__(self, major=1, minor=7):
        self.major, self.minor = major, minor

    def __eq__(self, other):
        return isinstance(other, Device) and (self.major, self.minor) == (other.major, other.minor)

    def __repr__(self):
        return f"Device({self.major}, {self.minor})"


FULL_DEVICE = Device(1, 7)   # every write fails: no space left
NULL_DEVICE = Device(1, 3)   # takes every byte and keeps none


class Sparse:
    """A large file that is mostly a hole: its first bytes, then zeros up to size.
    Found files this large are compared by size and first bytes only."""

    def __init__(self, head, size):
        self.head, self.size = head, size

    def __eq__(self, other):
        return isinstance(other, Sparse) and self.size == other.size and self.head == other.head

    def __repr__(self):
        return f"Sparse({self.head[:16]!r}..., {self.size})"


class Listed:
    """A removal list: groups of names, one group per pattern, in order. Each
    line ends in CR LF. The POSIX search emulation delivers a group sorted by
    upper-cased name, as given; the Windows search under Wine may deliver a
    group in any order, so there only each group's names are compared."""

    def __init__(self, *groups):
        self.groups = [[name.encode() if isinstance(name, str) else name for name in group] for group in groups]

    def matches(self, actual, platform):
        if not isinstance(actual, bytes) or (actual and not actual.endswith(b"\r\n")):
            return False
        lines = actual.split(b"\r\n")[:-1] if actual else []
        if b"".join(line + b"\r\n" for line in lines) != actual:
            return False
        at = 0
        for group in self.groups:
            taken = lines[at:at + len(group)]
            if (taken if platform == "posix" else sorted(taken)) != (group if platform == "posix" else sorted(group)):
                return False
            at += len(group)
        return at == len(lines)

    def __repr__(self):
        return f"Listed{tuple(self.groups)!r}"


Expected = Union[bytes, Callable[[bytes], Optional[str]], None]


@dataclasses.dataclass
class Case:
    name: str
    args: List[str]
    files: Dict[str, object] = dataclasses.field(default_factory=dict)  # name -> bytes, Directory(), Fifo(), Device() or Sparse
    stdout: Expected = b""      # exact bytes, a check returning a complaint, or None for "anything"
    stderr: Expected = b""
    code: int = 0
    after: Dict[str, Optional[bytes]] = dataclasses.field(default_factory=dict)  # changed files; None: deleted
    modes: Dict[str, int] = dataclasses.field(default_factory=dict)   # chmod before the run
    environment: Dict[str, str] = dataclasses.field(default_factory=dict)
    stdin: bytes = b""
    reads_all_input: bool = False  # the program must read stdin to its end (it comes through a pipe)
    stdout_file: Optional[str] = None  # send standard output to this path (/dev/full, say)
    unprivileged: bool = False  # run as an ordinary user when the runner is root
    platforms: Optional[List[str]] = None  # "posix", "windows"; None: every platform
    timeout: float = 60
    program: Optional[str] = None  # another program of the same build, by name ("purgeit")
    before: List[tuple] = dataclasses.field(default_factory=list)  # (program name, args) run first; must succeed
    removed: List[str] = dataclasses.field(default_factory=list)  # files deleted after those steps, before the run
    closed: Optional[str] = None  # "stdin", "stdout" or "stderr": the program starts with that stream closed
    console: bool = False  # run on a terminal; stdout is then what the terminal showed of both streams
    folder: str = ""  # the folder of the case's files that the program (and each step before it) runs in


# Paths beyond Windows' old limit of 260 characters, which the programs'
# manifests declare they take (longPathAware): a folder of 399 characters
# for the names the programs are given; and, since Wine starts no program in
# a folder beyond that limit, a folder of 199 characters to run a program
# in, with a subfolder of 119 characters whose files' paths are longer than
# 300 characters from the top of the drive (the names themselves are short
# enough for the removal list's lines).
LONG_FOLDER = "/".join(["L" * 99] * 4)
DEEP_FOLDER = "/".join(["D" * 99] * 2)
DEEPER = "E" * 119


# The system code pages the Windows programs are run under: Wine takes its
# ANSI code page from the Unix locale. Each maps to the locale's variables
# and to Python's name of the code page.
CODE_PAGES = {
    "1252": ({}, "cp1252"),
    "1251": ({"LC_ALL": "ru_RU.UTF-8"}, "cp1251"),
    "932": ({"LC_ALL": "ja_JP.UTF-8"}, "cp932"),
}


# Names beyond ASCII: a fullwidth twin of an ASCII name (a look-alike
# guess turns it into "a.tmp"), Cyrillic, CJK, a character beyond the Basic
# Multilingual Plane, and an accented name that code page 1252 holds.
WIDE_NAMES = ["ａ.tmp", "файл.tmp", "日本.tmp", "x\U0001F600.tmp", "café.tmp"]


def in_code_page(name, code_page):
    """name as the code page holds it, or None when it lacks a character."""
    try:
        return name.encode(CODE_PAGES[code_page][1])
    except UnicodeEncodeError:
        return None


def shown_for(name, code_page=None):
    """name as a message written to a pipe shows it: in UTF-8 on POSIX
    (code_page None), else in the code page."""
    return name.encode() if code_page is None else shown_in_code_page(name, code_page)


def shown_by_platform(name, make_case):
    """make_case(platform's environment, name as it shows, platforms, label)
    for POSIX and for each Windows code page: rows whose messages name a file."""
    rows = [make_case({}, shown_for(name), ["posix"], "POSIX")]
    for code_page, (environment, _) in CODE_PAGES.items():
        rows.append(make_case(environment, shown_for(name, code_page), ["windows"], f"code page {code_page}"))
    return rows


def shown_in_code_page(name, code_page):
    """name as a message written to a file or pipe shows it: "?" for each
    UTF-16 unit of a character the code page lacks."""
    return b"".join(in_code_page(c, code_page) or b"?" * (2 if ord(c) > 0xFFFF else 1) for c in name)


def with_streams_closed(case, reporter=None):
    """The case with standard input, output and error closed in turn. The
    tool does its work and writes its files as in the case; nothing shows on
    a closed stream, and no message or result lands in a file of the tool's.
    A tool that writes its result to standard output (reporter: its name)
    cannot deliver it there, and says so as its last step: its name, ": ",
    the system's text, exit code 1."""
    rows = [dataclasses.replace(case, name=f"{case.name}, standard input closed", closed="stdin"),
            dataclasses.replace(case, name=f"{case.name}, standard error closed", closed="stderr", stderr=b"")]
    lost_output = dict(stderr=matches(reporter.encode() + rb": [^\n]+\n"), code=1) if reporter else {}
    rows.append(dataclasses.replace(case, name=f"{case.name}, standard output closed", closed="stdout", stdout=b"",
                                    **lost_output))
    return rows


# The ways a user asks a tool for help. No tool may act on one: each answers
# and leaves the folder as it was.
HELP_REQUESTS = ["/?", "-?", "--help"]


def asking_for_help(files, stdout=None, stderr=None, code=1):
    """A row for each way of asking for help, in a folder of the given files,
    which must stay as they are; the answer's streams are checked where given."""
    return [Case(f"{request} asks for help and changes nothing", [request], files=files, stdout=stdout, stderr=stderr,
                 code=code) for request in HELP_REQUESTS]


def matches(pattern):
    """A check that the whole stream matches the regular expression."""
    compiled = re.compile(pattern)

    def check(actual):
        if not compiled.fullmatch(actual):
            return f"does not match {pattern!r}"
        return None

    return check
