"""linepick: argument rules, the window, placeholders, the buffer size, LF
mode, and every message of its failure table."""
from case import with_streams_closed, asking_for_help, Case, LONG_FOLDER, Directory, Sparse, shown_by_platform

PLAIN_USAGE = (b"linepick 1.03\n\n"
               b"linepick -a2 -p567 file_name \n"
               b"linepick -b3 -p567 file_name \n"
               b"linepick -c4 -p567 file_name \n"
               b"linepick -LF -p567 file_name \n"
               b"linepick -p567 file_name \n"
               b"linepick -s10240 -p567 file_name \n"
               b"linepick -V \n"
               b"linepick -VC \n")
COMMENTED_USAGE = (b"linepick 1.03\n\n"
                   b"linepick -a2 -p567 file_name # 2 lines after line-567 \n"
                   b"linepick -b3 -p567 file_name # 3 lines before line-567 \n"
                   b"linepick -c4 -p567 file_name # 4 lines before line-567 and 4 lines after line-567 \n"
                   b"linepick -LF -p567 file_name # Count lines. Record the maximum span from LF to LF. \n"
                   b"linepick -p567 file_name # line-567 \n"
                   b"linepick -s10240 -p567 file_name # large buffer size of 10240 bytes \n"
                   b"linepick -V # version \n"
                   b"linepick -VC # version with comments \n")


def numbered(first, last, end=b"\n"):
    return b"".join(b"line %d" % n + end for n in range(first, last + 1))


TEN = {"ten.txt": numbered(1, 10)}
SIX_HUNDRED = {"600.txt": numbered(1, 600)}
LONG_LINE = {"long.txt": b"x" * 4999 + b"\n" + b"next\n"}  # 5000 bytes with its LF
MEASURED = b"ab\nabcd\nxy\n"
BIG = {"big.txt": numbered(1, 200000, b"\r\n")}  # 2.5 MB: many blocks
SPACE = b" \n"


def around_the_buffer(text_length, end):
    """A first line of text_length bytes before its line end, then three short lines."""
    return {"f": b"x" * text_length + end + b"second" + end + b"third" + end + b"fourth" + end}


# The default buffer holds 4223 bytes of text: a line of exactly that many
# and its LF comes in two pieces, the LF alone the second. Line 3 is reached
# by passing over the first line unread (-p3) or by reading it into the
# window (-b2 -p3); CR bytes of CR LF ends are no text.
BUFFER_EDGE = [(4222, b"x" * 4222, b"second", b"third"), (4223, b"x" * 4223, b"", b"second"),
               (4224, b"x" * 4223, b"x", b"second")]


def pick(name, args, files, stdout, code=0):
    return Case(name, args, files=files, stdout=stdout, code=code)


def usage(name, args, files=None, text=PLAIN_USAGE):
    return Case(name, args, files=files or {}, stderr=text, code=1)


def lf_report(name, lines, span, line):
    return b"%s: %d lines\nmaximum LF-to-LF span of %d bytes (line-%d)\n" % (name.encode(), lines, span, line)


CASES = [
    # The window.
    pick("one line", ["-p3", "ten.txt"], TEN, numbered(3, 3)),
    pick("lines after", ["-a2", "-p567", "600.txt"], SIX_HUNDRED, numbered(567, 569)),
    pick("lines before", ["-b3", "-p567", "600.txt"], SIX_HUNDRED, numbered(564, 567)),
    pick("lines around", ["-c4", "-p567", "600.txt"], SIX_HUNDRED, numbered(563, 571)),
    pick("placeholders before line 1", ["-b3", "-p2", "ten.txt"], TEN, SPACE * 2 + numbered(1, 2)),
    pick("the target never reached", ["-a2", "-p9", "ten.txt"], TEN, numbered(8, 10), code=1),
    pick("line 0 is never reached", ["-p0", "ten.txt"], TEN, numbered(10, 10), code=1),
    pick("an empty file shows placeholders", ["-b2", "-p1", "empty"], {"empty": b""}, SPACE * 3, code=1),
    pick("the window is at most 127 lines", ["-c100", "-p500", "600.txt"], SIX_HUNDRED, numbered(474, 600)),
    pick("a later setting replaces an earlier one", ["-a2", "-b3", "-c4", "-a1", "-p10", "600.txt"], SIX_HUNDRED,
         numbered(6, 11)),
    pick("the last line number and file name win", ["-p1", "ten.txt", "-p4", "600.txt"],
         dict(TEN, **SIX_HUNDRED), numbered(4, 4)),
    pick("leading zeros", ["-p007", "ten.txt"], TEN, numbered(7, 7)),
    pick("a line number beyond 32 bits is the largest", ["-p99999999999999", "ten.txt"], TEN,
         numbered(10, 10), code=1),
    pick("sums beyond 32 bits do not wrap", ["-c2147483647", "-p2147483647", "ten.txt"], TEN,
         SPACE * 117 + numbered(1, 10), code=1),
    pick("options are written with their value", ["-a", "-p1"], {"-a": b"dash a\n"}, b"dash a\n"),
    pick("-x5 is a file name", ["-p1", "-x5"], {"-x5": b"x five\n"}, b"x five\n"),
    pick("-a-2 is a file name", ["-p1", "-a-2"], {"-a-2": b"minus\n"}, b"minus\n"),
    pick("-LF5 is a file name", ["-p1", "-LF5"], {"-LF5": b"lf five\n"}, b"lf five\n"),

    # Text: CR bytes dropped, 0x1A ends the input, a NUL ends a shown line.
    pick("CR LF lines", ["-a1", "-p2", "crlf"], {"crlf": b"a\r\nb\r\nc\r\n"}, b"b\nc\n"),
    pick("a CR inside a line", ["-p1", "f"], {"f": b"a\rb\n"}, b"ab\n"),
    pick("0x1A ends the input", ["-p3", "f"], {"f": b"a\nb\n\x1ac\n"}, b"b\n", code=1),
    pick("a NUL ends the shown line", ["-p1", "f"], {"f": b"ab\x00cd\nx\n"}, b"ab\n"),
    pick("the last line without LF", ["-p2", "f"], {"f": b"a\nlast"}, b"last\n"),

    # The line buffer.
    pick("a line longer than the buffer counts twice: first part", ["-p1", "long.txt"], LONG_LINE,
         b"x" * 4223 + b"\n"),
    pick("a line longer than the buffer counts twice: second part", ["-p2", "long.txt"], LONG_LINE,
         b"x" * 776 + b"\n"),
    pick("after it, the next line", ["-p3", "long.txt"], LONG_LINE, b"next\n"),
    pick("-s below 4224 gives 4224", ["-s100", "-p2", "long.txt"], LONG_LINE, b"x" * 776 + b"\n"),
    pick("-s10240 holds the long line", ["-s10240", "-p1", "long.txt"], LONG_LINE, b"x" * 4999 + b"\n"),
    pick("CR bytes do not fill the buffer", ["-p1", "f"], {"f": b"y" * 4000 + b"\r" * 5000 + b"z" * 100 + b"\n"},
         b"y" * 4000 + b"z" * 100 + b"\n"),
    *(pick(f"a first line of {length} text bytes and {label}, passed over", ["-p3", "f"],
           around_the_buffer(length, end), third + b"\n")
      for length, _, _, third in BUFFER_EDGE for label, end in (("LF", b"\n"), ("CR LF", b"\r\n"))),
    *(pick(f"a first line of {length} text bytes and {label}, read", ["-b2", "-p3", "f"],
           around_the_buffer(length, end), first + b"\n" + second + b"\n" + third + b"\n")
      for length, first, second, third in BUFFER_EDGE for label, end in (("LF", b"\n"), ("CR LF", b"\r\n"))),

    # Many blocks of input.
    pick("a window in a large CR LF file", ["-c2", "-p150000", "big.txt"], BIG, numbered(149998, 150002)),
    pick("the end of a large file", ["-b4", "-p0", "big.txt"], BIG, numbered(199996, 200000), code=1),
    pick("a window across a block boundary", ["-c6", "-p20165", "big.txt"], BIG, numbered(20159, 20171)),

    # Names beyond ASCII: the file named is the file read, and the report and
    # the messages name it as the stream can show it.
    pick("a file name beyond ASCII", ["-p2", "日本.txt"], {"日本.txt": numbered(1, 3), "??.txt": b"x\n"}, b"line 2\n"),
    *shown_by_platform("файл日本.txt", lambda environment, shown, platforms, label: Case(
        f"{label}: LF mode reports a name beyond ASCII as the stream shows it", ["-LF", "-p1", "файл日本.txt"],
        files={"файл日本.txt": b"ab\n"}, stdout=shown + b": 1 lines\nmaximum LF-to-LF span of 3 bytes (line-1)\nab\n",
        environment=environment, platforms=platforms)),
    *shown_by_platform("файл日本.txt", lambda environment, shown, platforms, label: Case(
        f"{label}: a missing file beyond ASCII is named as the stream shows it", ["-p1", "файл日本.txt"],
        stderr=shown + b"\n", code=1, environment=environment, platforms=platforms)),

    # LF mode.
    pick("LF mode measures the lines", ["-LF", "-p2", "m.txt"], {"m.txt": MEASURED},
         lf_report("m.txt", 3, 5, 2) + b"abcd\n"),
    pick("LF mode with CR LF lines", ["-LF", "-p2", "m.txt"], {"m.txt": MEASURED.replace(b"\n", b"\r\n")},
         lf_report("m.txt", 3, 5, 2) + b"abcd\n"),
    pick("LF mode: the first of the longest lines", ["-LF", "-p1", "m.txt"], {"m.txt": b"abc\nxyz\n"},
         lf_report("m.txt", 2, 4, 1) + b"abc\n"),
    pick("LF mode: text after the last LF is no line", ["-LF", "-p4", "m.txt"], {"m.txt": b"ab\nabcdefgh"},
         lf_report("m.txt", 1, 3, 1) + b"gh\n"),
    pick("LF mode sizes the buffer past -s", ["-LF", "-s10240", "-p1", "m.txt"],
         {"m.txt": b"z" * 9000 + b"\n"}, lf_report("m.txt", 1, 9001, 1) + b"z" * 9000 + b"\n"),
    pick("LF mode on a file without LF ends", ["-LF", "-p1", "m.txt"], {"m.txt": b"abc"},
         lf_report("m.txt", 0, 0, 0) + b"abc\n"),
    pick("LF mode on an empty file ends", ["-LF", "-b1", "-p1", "m.txt"], {"m.txt": b""},
         lf_report("m.txt", 0, 0, 0) + SPACE * 2, code=1),
    pick("LF mode on a large file", ["-LF", "-c1", "-p199999", "big.txt"], BIG,
         lf_report("big.txt", 200000, 12, 100000) + numbered(199998, 200000)),
    pick("LF mode: a window at the start of a large file", ["-LF", "-c3", "-p5", "big.txt"], BIG,
         lf_report("big.txt", 200000, 12, 100000) + numbered(2, 8)),
    pick("LF mode: placeholders before line 1", ["-LF", "-b2", "-p2", "big.txt"], BIG,
         lf_report("big.txt", 200000, 12, 100000) + SPACE + numbered(1, 2)),
    pick("LF mode: the target past the end", ["-LF", "-a2", "-p199999", "big.txt"], BIG,
         lf_report("big.txt", 200000, 12, 100000) + numbered(199998, 200000), code=1),
    pick("LF mode: the last lines for line 0", ["-LF", "-b5", "-p0", "big.txt"], BIG,
         lf_report("big.txt", 200000, 12, 100000) + numbered(199995, 200000), code=1),
    pick("LF mode: a long last line without LF is cut", ["-LF", "-p200002", "tail.txt"],
         {"tail.txt": BIG["big.txt"] + b"y" * 30}, lf_report("tail.txt", 200000, 12, 100000) + b"y" * 12 + b"\n"),
    pick("LF mode: the end of a long last line", ["-LF", "-b3", "-p0", "tail.txt"],
         {"tail.txt": BIG["big.txt"] + b"y" * 30},
         lf_report("tail.txt", 200000, 12, 100000) + numbered(200000, 200000) + b"y" * 12 + b"\n" + b"y" * 12 + b"\n"
         + b"y" * 6 + b"\n", code=1),

    # Usage and failures.
    usage("-V", ["-V"]),
    usage("-VC", ["-VC"], text=COMMENTED_USAGE),
    usage("-LF -V reads no file", ["-LF", "-V", "-p1", "missing"]),
    usage("-V ends the reading of arguments", ["-p1", "ten.txt", "-V", "-VC"], TEN),
    usage("no line number", ["ten.txt"], TEN),
    usage("no file name", ["-p3"]),
    usage("no argument", []),
    Case("a missing file", ["-p1", "missing"], stderr=b"missing\n", code=1),
    Case("a directory", ["-p1", "sub"], files={"sub": Directory()}, stderr=b"sub\n", code=1),
    Case("LF mode: a missing file", ["-LF", "-p3", "missing.txt"],
         stderr=b'fopen(file_name, "rt"): missing.txt\n', code=1),
    Case("LF mode: a directory", ["-LF", "-p1", "sub"], files={"sub": Directory()},
         stderr=b'fopen(file_name, "rt"): sub\n', code=1),
    Case("a read failure", ["-p1", "/proc/self/mem"], stderr=b"/proc/self/mem: Input/output error\n", code=1,
         platforms=["posix"]),
    Case("a full standard output", ["-p1", "ten.txt"], files=TEN, stdout_file="/dev/full",
         stderr=b"linepick: No space left on device\n", code=1, platforms=["posix"]),
    Case("a failed write of a long window names that failure", ["-s300000", "-c1", "-p2", "long.txt"],
         files={"long.txt": (b"x" * 200000 + b"\n") * 3}, stdout_file="/dev/full",
         stderr=b"linepick: No space left on device\n", code=1),
    Case("an unreadable file", ["-p1", "locked"], files={"locked": b"x\n"}, modes={"locked": 0o000},
         stderr=b"locked\n", code=1, unprivileged=True, platforms=["posix"]),

    # Names and sizes beyond the usual.
    pick("a name with spaces", ["-p2", "my ten.txt"], {"my ten.txt": numbered(1, 10)}, numbered(2, 2)),
    pick("a name longer than 255 characters", ["-p2", "d" * 200 + "/" + "n" * 200],
         {"d" * 200 + "/" + "n" * 200: numbered(1, 10)}, numbered(2, 2)),
    # 2.5 GiB of zero bytes after two lines, read to its end past 32 bits of
    # bytes: its last lines are pieces of zero bytes, shown empty.
    pick("the end of a file of 2.5 GiB", ["-b1", "-p0", "big.txt"], {"big.txt": Sparse(b"one\ntwo\n", 5 << 29)},
         b"\n\n", code=1),

    # Once the target is shown a file is not read further: a TiB (a hole, so
    # reading it through would take many minutes) is answered at once.
    pick("a file is not read past the target", ["-a1", "-p1", "huge.txt"], {"huge.txt": Sparse(b"one\ntwo\n", 1 << 40)},
         b"one\ntwo\n"),
    # A pipe is read to its end, so that what writes into it is never cut off.
    Case("a pipe is read to its end", ["-c1", "-p3", "/dev/stdin"], stdin=numbered(1, 200000, b"\r\n"),
         stdout=numbered(2, 4), reads_all_input=True, platforms=["posix"]),
    Case("a pipe: the target never reached", ["-b2", "-p0", "/dev/stdin"], stdin=numbered(1, 200000, b"\r\n"),
         stdout=numbered(199998, 200000), code=1, reads_all_input=True, platforms=["posix"]),

    # A path beyond 260 characters.
    pick("a path of more than 300 characters", ["-p3", f"{LONG_FOLDER}/ten.txt"],
         {f"{LONG_FOLDER}/ten.txt": TEN["ten.txt"]}, numbered(3, 3)),

    # A standard stream closed.
    *with_streams_closed(pick("a line", ["-c1", "-p3", "ten.txt"], TEN, numbered(2, 4)), "linepick"),

    # A request for help gives the usage.
    *asking_for_help(TEN, stderr=PLAIN_USAGE),
]
