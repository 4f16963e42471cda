#!/usr/bin/python3
"""Packs a folder into a zip that is the same, byte for byte, wherever and
whenever the same files are packed: entries sorted by name, every time set
to SOURCE_DATE_EPOCH, permissions 644 (755 for folders and for files their
owner may run), no owner, no extra fields.

usage: pack_zip.py OUTPUT.zip FOLDER

The zip holds FOLDER itself, under its own name. The time is
SOURCE_DATE_EPOCH when it is set, else the last commit's time of this
source tree, else 1980-01-01, the earliest a zip can hold.
"""
import os
import stat
import subprocess
import sys
import time
import zipfile
from pathlib import Path

EARLIEST = 315532800  # 1980-01-01 00:00:00 UTC


def packing_time():
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        commit = subprocess.run(["git", "-C", str(Path(__file__).parent), "log", "-1", "--format=%ct"],
                                capture_output=True, text=True, check=True).stdout.strip()
        return int(commit)
    except (OSError, subprocess.CalledProcessError, ValueError):
        return EARLIEST


def entry(name, mode, when):
    info = zipfile.ZipInfo(name, date_time=time.gmtime(max(when, EARLIEST))[:6])
    info.create_system = 3  # Unix, so that the permissions below are read
    info.external_attr = mode << 16
    return info


def pack(output, folder, when):
    root = folder.name
    paths = sorted(folder.rglob("*"), key=lambda path: path.relative_to(folder).as_posix())
    temporary = output.with_name(output.name + ".part")
    with zipfile.ZipFile(temporary, "w") as archive:
        archive.writestr(entry(root + "/", stat.S_IFDIR | 0o755, when), b"")
        for path in paths:
            name = f"{root}/{path.relative_to(folder).as_posix()}"
            if path.is_symlink():
                raise SystemExit(f"pack_zip.py: {path} is a link; a zip for Windows cannot hold one")
            if path.is_dir():
                archive.writestr(entry(name + "/", stat.S_IFDIR | 0o755, when), b"")
                continue
            runnable = path.stat().st_mode & stat.S_IXUSR
            info = entry(name, stat.S_IFREG | (0o755 if runnable else 0o644), when)
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, path.read_bytes(), compresslevel=9)
    temporary.replace(output)


def main(argv):
    if len(argv) != 3 or not Path(argv[2]).is_dir():
        raise SystemExit(__doc__)
    pack(Path(argv[1]), Path(argv[2]).resolve(), packing_time())


if __name__ == "__main__":
    main(sys.argv)
