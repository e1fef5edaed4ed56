#!/usr/bin/env python3
"""Rewrites package ZIPs so that the same files always give the same bytes,
and lists the SHA-256 sums of the ZIPs beside them.

  reproducible_zip.py --epoch SECONDS --sums FOLDER ZIP...

Each ZIP is written anew: its entries in name order, each dated
SOURCE_DATE_EPOCH (taken as UTC, at the ZIP's two-second resolution, 1980 at
the earliest), with the attributes of a plain file or folder as Windows
gives them, deflated at level 9. Then FOLDER/SHA256SUMS, in the form
sha256sum -c reads, gives each ZIP's sum by its name, beside the lines of
the other ZIPs that FOLDER holds (CPack copies the ZIP there afterwards)."""
import argparse
import hashlib
import pathlib
import time
import zipfile

FILE_ATTRIBUTES = 0x20  # archive
FOLDER_ATTRIBUTES = 0x10  # directory
MS_DOS = 0  # the system that made the entries: their attributes are Windows' own


def entry_time(epoch):
    """The ZIP date and time of epoch: the format starts in 1980 and counts even seconds."""
    fields = time.gmtime(max(epoch, 315532800))  # 1980-01-01
    return fields.tm_year, fields.tm_mon, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec // 2 * 2


def rewrite(path, epoch):
    with zipfile.ZipFile(path) as original:
        entries = sorted((info.filename, info.is_dir(), original.read(info)) for info in original.infolist())
    with zipfile.ZipFile(path, "w") as rewritten:
        for name, is_folder, data in entries:
            info = zipfile.ZipInfo(name, entry_time(epoch))
            info.create_system = MS_DOS
            info.external_attr = FOLDER_ATTRIBUTES if is_folder else FILE_ATTRIBUTES
            info.compress_type = zipfile.ZIP_STORED if is_folder else zipfile.ZIP_DEFLATED
            rewritten.writestr(info, data, compresslevel=9)


def sum_line(zip_path):
    return f"{hashlib.sha256(zip_path.read_bytes()).hexdigest()}  {zip_path.name}\n"


def write_sums(folder, zips):
    lines = {path.name: sum_line(path) for path in sorted(folder.glob("*.zip"))}
    lines.update({path.name: sum_line(path) for path in zips})
    (folder / "SHA256SUMS").write_text("".join(lines[name] for name in sorted(lines)), newline="\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--epoch", type=int, required=True, help="SOURCE_DATE_EPOCH: the entries' time")
    parser.add_argument("--sums", required=True, type=pathlib.Path, help="the folder of SHA256SUMS")
    parser.add_argument("zips", nargs="+", type=pathlib.Path)
    options = parser.parse_args()
    for path in options.zips:
        rewrite(path, options.epoch)
    options.sums.mkdir(parents=True, exist_ok=True)
    write_sums(options.sums, options.zips)


if __name__ == "__main__":
    main()
