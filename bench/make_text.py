#!/usr/bin/env python3
"""Makes the benches' texts, in the shapes users' files have, and tells
what lintally must make of a text.

  make_text.py FILE SHAPE MIB     a text of MIB mebibytes
  make_text.py --lintally IN OUT  OUT must hold lintally's conversion of IN (group size 4): exit 1 if not

Shapes, each with CR LF line ends ("-crlf") or LF alone ("-lf"):
  uniform  lines of exactly 32 bytes with CR LF, "line 0000001 of the bench text"
  prose    paragraphs of 2 to 9 lines of 40 to 80 bytes, a blank line between them
  code     lines of 0 to 120 bytes, a fifth of them empty, indented by 0 to 16 spaces
  log      lines of 80 to 400 bytes: a time, a level, a message

The same seed gives the same text on every machine. A block (8 MiB; the
uniform one of 40,000 lines) is made and repeated, so a text of any size
takes seconds to make.
"""
import random
import re
import sys

BLOCK = 8 << 20
WORDS = ("the of and to in is that it for was on are as with his they at be this from have or by one had not but "
         "what all were when we there can an your which their said if do will each about how up out them then she "
         "many some so these would other into has more her two like him see time could no make than first been its "
         "who now people my made over did down only way find use may water long little very after words called just "
         "where most know get through back much before go good new write our used me man too any day same right look "
         "think also around another came come work three word must because does part even place well such").split()
LEVELS = ("INFO", "DEBUG", "WARN", "ERROR")


def words_of_length(rng, low, high):
    """Words joined by spaces into a text of low to high bytes."""
    wanted = rng.randint(low, high)
    text = ""
    while len(text) < wanted:
        text += (" " if text else "") + rng.choice(WORDS)
    return text[:wanted].rstrip() if wanted > 0 else ""


def lines(shape, rng):
    """The lines of one block of a shape, without their ends."""
    if shape == "uniform":
        return [b"line %07d of the bench text" % n for n in range(40000)]
    made, size = [], 0
    while size < BLOCK:
        if shape == "prose":
            group = [words_of_length(rng, 40, 80) for _ in range(rng.randint(2, 9))] + [""]
        elif shape == "code":
            group = ["" if rng.random() < 0.2 else
                     " " * (4 * rng.randint(0, 4)) + words_of_length(rng, 1, 104)]
        else:
            group = ["2026-12-%02d %02d:%02d:%02d.%03d %-5s %s" % (
                rng.randint(1, 28), rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59),
                rng.randint(0, 999), rng.choice(LEVELS), words_of_length(rng, 50, 370))]
        for line in group:
            made.append(line.encode())
            size += len(line) + 2
    return made


def make(path, shape_and_ends, mebibytes):
    shape, ends = shape_and_ends.rsplit("-", 1)
    end = {"crlf": b"\r\n", "lf": b"\n"}[ends]
    block = end.join(lines(shape, random.Random(shape))) + end
    size = mebibytes << 20
    with open(path, "wb") as out:
        while size > 0:
            piece = block[:size]
            out.write(piece)
            size -= len(piece)


def lintally_stretch(stretch, limit=3):
    """What lintally writes for a stretch of CR and LF bytes that ends at an
    ordinary byte or at the end: the pair rule and the group rule."""
    pending, extra, written = False, 0, 0
    for byte in stretch:
        if not pending:
            pending = True
            continue
        extra += 1
        if byte == 0x0A and extra == limit:
            written, pending, extra = written + 1, False, 0
    return b"\n" * (written + (extra == 1))


def check_lintally(source, converted):
    cache = {}

    def written(match):
        stretch = match.group()
        if stretch not in cache:
            cache[stretch] = lintally_stretch(stretch)
        return cache[stretch]
    expected = re.sub(rb"[\r\n]+", written, open(source, "rb").read())
    return open(converted, "rb").read() == expected


def main():
    if sys.argv[1] == "--lintally":
        return 0 if check_lintally(sys.argv[2], sys.argv[3]) else 1
    make(sys.argv[1], sys.argv[2], int(sys.argv[3]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
