"""trashlist: the argument table, the built-in patterns, pattern files, the
size filter, remove_e.txt exactly, the usage block, messages and exit codes."""
from case import (with_streams_closed, asking_for_help, Case, CODE_PAGES, DEEP_FOLDER, DEEPER, Directory, Fifo, Listed, Sparse,
                  WIDE_NAMES, in_code_page, shown_in_code_page)

USAGE = (b"trashlist Version 1.067\n\n"
         b"trashlist -V\n"
         b"trashlist -x64\n"
         b"trashlist  \n"
         b"trashlist trashlist.txt\n")
LIST = "remove_e.txt"

# One or more entries for each built-in pattern, and entries that match none.
BUILT_IN = {
    "CCCone.txt": b"1", "ccctwo.TXT": b"22", "CCC.txt": b"",
    "DIRlist.bat": b"x", "LS_a.bat": b"y", "FNLfinal.txt": b"z",
    "a.tmp": b"a", "b.TMP": b"b",
    "keep.txt": b"k", "CCCnot.bat": b"n", "xCCC.txt": b"x", "tmp": b"t", "a.tmpx.bat": b"q",
}
BUILT_IN_LIST = Listed(["CCC.txt", "CCCone.txt", "ccctwo.TXT"], ["DIRlist.bat"], ["LS_a.bat"], ["FNLfinal.txt"],
                       ["a.tmp", "b.TMP"])


def patterns(*lines, end=b"\n"):
    return b"".join(line.encode() + end for line in lines)


def listing(name, args, files, *groups, code=0, **extra):
    return Case(name, args, files=files, after={LIST: Listed(*groups)}, code=code, **extra)


def pattern_file(name, lines, files, *groups, **extra):
    return listing(name, ["p.lst"], dict(files, **{"p.lst": lines}), *groups, **extra)


NOT_LISTED = b": not listed: the system code page cannot hold this name\n"


def not_listed(names, code_page):
    """A check that standard error names each of names as not listed, a line
    each, in any order (the Windows search under Wine keeps no order)."""
    expected = sorted(shown_in_code_page(name, code_page) + NOT_LISTED for name in names)

    def check(actual):
        lines = sorted(actual.splitlines(keepends=True))
        return None if lines == expected else f"expected the lines {expected!r}"

    return check


def wide_names(code_page, args, listed_large):
    """The names beyond ASCII beside a 5 000-byte a.tmp, under a code page:
    the list holds in the code page the names it can hold (a.tmp too, unless
    the size filter spares it), and standard error names the others."""
    held = [in_code_page(name, code_page) for name in WIDE_NAMES if in_code_page(name, code_page)]
    lacking = [name for name in WIDE_NAMES if in_code_page(name, code_page) is None]
    files = dict({name: b"n" for name in WIDE_NAMES}, **{"a.tmp": b"a" * 5000})
    return listing(f"code page {code_page}, {' '.join(args) or 'no argument'}: names beyond ASCII", args, files,
                   [], [], [], [], held + ([b"a.tmp"] if listed_large else []), stderr=not_listed(lacking, code_page),
                   environment=CODE_PAGES[code_page][0], platforms=["windows"])


def in_932(name):
    return name.encode("cp932")


CASES = [
    # The command line.
    listing("no argument: the built-in patterns", [], BUILT_IN, *BUILT_IN_LIST.groups),
    listing("two arguments are passed over", ["-x", "100"], BUILT_IN, *BUILT_IN_LIST.groups),
    listing("-V with a second argument is passed over", ["-V", "x"], BUILT_IN, *BUILT_IN_LIST.groups),
    Case("-V: the usage block, the list untouched", ["-V"], files={LIST: b"old\r\n"}, stderr=USAGE, code=1),
    Case("-X5 is a pattern file name", ["-X5"], stderr=b"-X5\n", code=1),
    Case("-v is a pattern file name", ["-v"], stderr=b"-v\n", code=1),
    Case("-VC is a pattern file name", ["-VC"], files={LIST: b"old\r\n"}, stderr=b"-VC\n", code=1),
    Case("a pattern file that is a directory", ["sub"], files={"sub": Directory()}, stderr=b"sub\n", code=1),
    Case("an unreadable pattern file", ["p.lst"], files={"p.lst": b"*.tmp\n", LIST: b"old\r\n"},
         modes={"p.lst": 0o000}, stderr=b"p.lst\n", code=1, unprivileged=True, platforms=["posix"]),
    Case("a read-only remove_e.txt is not written", [], files={LIST: b"old\r\n", "a.tmp": b""}, modes={LIST: 0o444},
         stderr=b"remove_e.txt: Permission denied\n", code=1, unprivileged=True, platforms=["posix"]),
    Case("a missing pattern file with a name of 300 characters", ["p" * 300], stderr=b"p" * 300 + b"\n", code=1),

    listing("names are matched by their long form only, never through a short 8.3 name", [],
            {"x.tmp": b"", "c.tmpx": b"c", "keep.tmpl": b"k", "CCCnotes.txt2": b"n"}, [], [], [], [], ["x.tmp"]),

    # The size filter.
    listing("-x100: 99 bytes listed, 100 not, a directory listed", ["-x100"],
            {"a.tmp": b"a" * 99, "b.tmp": b"b" * 100, "c.tmp": Directory(), "CCCbig.txt": b"c" * 1000},
            [], [], [], [], ["a.tmp", "c.tmp"]),
    listing("-x alone means 64", ["-x"], {"a.tmp": b"a" * 63, "b.tmp": b"b" * 64}, [], [], [], [], ["a.tmp"]),
    listing("-x0 means 64", ["-x0"], {"a.tmp": b"a" * 63, "b.tmp": b"b" * 64}, [], [], [], [], ["a.tmp"]),
    listing("-x-5 means 64", ["-x-5"], {"a.tmp": b"a" * 63, "b.tmp": b"b" * 64}, [], [], [], [], ["a.tmp"]),
    listing("-xabc means 64", ["-xabc"], {"a.tmp": b"a" * 63, "b.tmp": b"b" * 64}, [], [], [], [], ["a.tmp"]),
    listing("-x beyond 32 bits is the largest", ["-x99999999999"], {"a.tmp": b"a" * 5000}, [], [], [], [],
            ["a.tmp"]),
    listing("a file of 4 GiB and more is never small", ["-x100"],
            {"big.tmp": Sparse(b"x", (4 << 30) + 10), "small.tmp": b"s"}, [], [], [], [], ["small.tmp"]),

    # Pattern files.
    pattern_file("a pattern file", patterns("*.log", "keep*"), {"a.log": b"", "keep.txt": b"", "x.txt": b""},
                 ["a.log"], ["keep.txt"]),
    pattern_file("CR LF lines give the same patterns", patterns("*.log", "keep*", end=b"\r\n"),
                 {"a.log": b"", "keep.txt": b""}, ["a.log"], ["keep.txt"]),
    pattern_file("a last line without LF counts", b"*.log\nkeep*", {"a.log": b"", "keep.txt": b""},
                 ["a.log"], ["keep.txt"]),
    pattern_file("an empty line ends the table", patterns("*.log", "keep*", "", "x*"),
                 {"a.log": b"", "keep.txt": b"", "x.txt": b""}, ["a.log"], ["keep.txt"]),
    pattern_file("an empty pattern file: an empty list", b"", {"a.log": b""}),
    pattern_file("only the first 30 patterns", patterns(*[f"f{n}.x" for n in range(1, 41)]),
                 {f"f{n}.x": b"" for n in range(1, 41)}, *[[f"f{n}.x"] for n in range(1, 31)]),
    pattern_file("a name matching two patterns stands twice", patterns("*.log", "a*"), {"a.log": b""},
                 ["a.log"], ["a.log"]),
    pattern_file("a line longer than 255 characters is passed over whole",
                 patterns("a" * 300 + "*", "*.log"), {"a.log": b"", "a" * 250: b""}, ["a.log"]),
    pattern_file("a line of 255 characters is a pattern", patterns("b" * 254 + "*"), {"b" * 255: b""},
                 ["b" * 255]),
    pattern_file("0x1A ends the pattern file", b"*.log\n\x1a*.txt\n", {"a.log": b"", "k.txt": b""}, ["a.log"]),
    pattern_file("spaces belong to the pattern", patterns("with space*"), {"with space.txt": b"", "with": b""},
                 ["with space.txt"]),
    pattern_file("nothing matches: an empty list", patterns("*.none"), {"a.log": b""}),

    # What the search delivers.
    pattern_file("a single asterisk lists everything, dot entries and an earlier list too", patterns("*"),
                 {"b.txt": b"", "A.txt": b"", LIST: b"old\r\n"}, [".", "..", "A.txt", "b.txt", "p.lst", LIST]),
    # The list is emptied before the search, as every run past its command
    # line empties it: the search finds it, but not the new list being written.
    pattern_file("the list is listed, the new one being written is not", patterns("*", "*.tmp", "remove_e*"),
                 {"b.txt": b""}, [".", "..", "b.txt", "p.lst", LIST], [], [LIST]),
    pattern_file("directories, hidden and read-only entries are listed", patterns("x*"),
                 {"xdir": Directory(), "xro.txt": b"r"}, ["xdir", "xro.txt"], modes={"xro.txt": 0o444}),
    pattern_file("*.* matches names without a dot", patterns("*.*"), {"noext": b"", "a.b": b""},
                 [".", "..", "a.b", "noext", "p.lst", LIST]),
    # Wine strips a pattern's final dots, as it normalises paths, and so lists
    # every name; Windows itself lists the names without an extension.
    pattern_file("a pattern ending in a dot matches names without an extension", patterns("*."),
                 {"noext": b"", "a.b": b""}, [".", "..", "noext"], platforms=["posix"]),
    pattern_file("? is one character", patterns("a?c.txt"), {"abc.txt": b"", "abbc.txt": b"", "ac.txt": b""},
                 ["abc.txt"]),
    pattern_file("hidden names", patterns(".h*"), {".hidden": b""}, [".hidden"]),
    pattern_file("a named pipe reports no attribute and is passed over", patterns("q*"),
                 {"q.txt": b"", "queue": Fifo()}, ["q.txt"], platforms=["posix"]),

    # A directory part is written with each name it matched.
    pattern_file("a directory part stands before each name", patterns("sub/*.tmp"),
                 {"sub/a.tmp": b"", "sub/b.txt": b"", "a.tmp": b""}, ["sub/a.tmp"]),
    *(pattern_file(f"the folder of a directory part is searched, not the current one ({separator})",
                   patterns(f"sub{separator}*.tmp"), {"sub/only.tmp": b"", "top.tmp": b""}, [f"sub{separator}only.tmp"])
      for separator in "/\\"),
    pattern_file("a backslash directory part", patterns("sub\\*.tmp"), {"sub/a.tmp": b""}, ["sub\\a.tmp"]),
    pattern_file("a missing directory matches nothing", patterns("none/*"), {}),

    # Names beyond ASCII: on Windows the list holds a name only in the code
    # page, exactly (no look-alike, no "?"), and names the rest on standard
    # error; POSIX names are bytes and all are listed as they are.
    *(wide_names(code_page, args, listed_large)
      for code_page in CODE_PAGES for args, listed_large in (([], True), (["-x64"], False))),
    listing("names beyond ASCII are bytes on POSIX", ["-x64"],
            dict({name: b"n" for name in WIDE_NAMES}, **{"a.tmp": b"a" * 5000}), [], [], [], [],
            sorted(WIDE_NAMES, key=lambda name: name.encode().upper()), platforms=["posix"]),
    pattern_file("code page 932: a pattern whose first character ends in byte 0x5C", in_932("ソ*.tmp\n"),
                 {"ソx.tmp": b"", "x.tmp": b""}, [in_932("ソx.tmp")], environment=CODE_PAGES["932"][0],
                 platforms=["windows"]),
    pattern_file("code page 932: a folder whose name ends in byte 0x5C", in_932("表\\*.tmp\n"),
                 {"表/a.tmp": b"", "表/b.txt": b"", "a.tmp": b"top"}, [in_932("表\\a.tmp")],
                 environment=CODE_PAGES["932"][0], platforms=["windows"]),
    pattern_file("code page 1251: a pattern file in the code page", "файл*\n".encode("cp1251"),
                 {"файл.tmp": b"", "файлы.txt": b"", "фа.tmp": b""},
                 ["файл.tmp".encode("cp1251"), "файлы.txt".encode("cp1251")],
                 environment=CODE_PAGES["1251"][0], platforms=["windows"]),

    # The list cannot be written.
    Case("remove_e.txt cannot be created", [], files={LIST: Directory()},
         stderr=b"remove_e.txt: Permission denied\n", code=1),

    # Paths beyond 260 characters (from the top of the drive).
    Case("a search and a list in a folder whose files' paths pass 300 characters", ["p.lst"],
         files={f"{DEEP_FOLDER}/p.lst": patterns(f"{DEEPER}/*.tmp"), f"{DEEP_FOLDER}/{DEEPER}/a.tmp": b"",
                f"{DEEP_FOLDER}/{DEEPER}/b.txt": b""},
         after={f"{DEEP_FOLDER}/{LIST}": Listed([f"{DEEPER}/a.tmp"])}, folder=DEEP_FOLDER),

    # A standard stream closed.
    *with_streams_closed(listing("the list", [], BUILT_IN, *BUILT_IN_LIST.groups)),

    # A request for help names no pattern file that exists: the earlier list stays.
    *asking_for_help(dict(BUILT_IN, **{LIST: b"old\r\n"})),
]
