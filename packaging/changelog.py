#!/usr/bin/python3
"""Reads CHANGELOG.md (the Keep a Changelog format) and writes what each
place that describes a release needs, so that a release is written once.

usage: changelog.py CHANGELOG.md version
       changelog.py CHANGELOG.md date
       changelog.py CHANGELOG.md debian PACKAGE MAINTAINER
       changelog.py CHANGELOG.md appstream
       changelog.py CHANGELOG.md notes

version and date are those of the newest release; debian is the whole
Debian changelog; appstream the listing's <release> elements, newest first;
notes the newest release's entry as Markdown.
"""
import datetime
import email.utils
import re
import sys
import textwrap
from dataclasses import dataclass, field
from xml.sax.saxutils import escape

HEADING = re.compile(r"^## \[?([^\]\s]+)\]?(?: - (\d{4}-\d{2}-\d{2}))?\s*$")
SECTION = re.compile(r"^### (.+?)\s*$")
ITEM = re.compile(r"^[-*] (.*)$")


@dataclass
class Section:
    title: str
    items: list = field(default_factory=list)


@dataclass
class Release:
    version: str
    date: str
    text: list = field(default_factory=list)  # the entry's lines, as written
    sections: list = field(default_factory=list)


def fail(message):
    raise SystemExit(f"changelog.py: {message}")


def read_releases(path):
    releases = []
    current = None
    for number, line in enumerate(open(path, encoding="utf-8").read().splitlines(), 1):
        heading = HEADING.match(line)
        if heading:
            version, date = heading.groups()
            if version.lower() == "unreleased":
                current = None
                continue
            if date is None:
                fail(f"{path}:{number}: release {version} has no date (## [{version}] - YYYY-MM-DD)")
            current = Release(version, date)
            releases.append(current)
            continue
        if current is None:
            continue
        current.text.append(line)
        section = SECTION.match(line)
        item = ITEM.match(line)
        if section:
            current.sections.append(Section(section.group(1)))
        elif item:
            if not current.sections:
                current.sections.append(Section("Changed"))
            current.sections[-1].items.append(item.group(1).strip())
        elif line.startswith("  ") and line.strip() and current.sections and current.sections[-1].items:
            current.sections[-1].items[-1] += " " + line.strip()
        elif line.strip():
            fail(f"{path}:{number}: neither a ### heading nor a - item: {line}")
    if not releases:
        fail(f"{path} holds no release")
    for release in releases:
        if not any(section.items for section in release.sections):
            fail(f"{path}: release {release.version} lists no change")
    return releases


# Markdown's marks mean nothing in a Debian changelog or a listing.
def plain(text):
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
    return text.replace("`", "").replace("**", "")


def debian(releases, package, maintainer):
    entries = []
    for release in releases:
        noon = datetime.datetime.fromisoformat(release.date + "T12:00:00+00:00")
        lines = [f"{package} ({release.version}) unstable; urgency=medium", ""]
        for section in release.sections:
            if not section.items:
                continue
            lines.append(f"  {section.title}:")
            for item in section.items:
                lines += textwrap.wrap(plain(item), 78, initial_indent="  * ",
                                       subsequent_indent="    ", break_on_hyphens=False)
        lines += ["", f" -- {maintainer}  {email.utils.format_datetime(noon)}"]
        entries.append("\n".join(lines) + "\n")
    return "\n".join(entries)


def appstream(releases):
    out = []
    for release in releases:
        out.append(f'    <release version="{release.version}" date="{release.date}">')
        out.append("      <description>")
        for section in release.sections:
            if not section.items:
                continue
            out.append(f"        <p>{escape(plain(section.title))}</p>")
            out.append("        <ul>")
            out += [f"          <li>{escape(plain(item))}</li>" for item in section.items]
            out.append("        </ul>")
        out.append("      </description>")
        out.append("    </release>")
    return "\n".join(out) + "\n"


def notes(release):
    body = "\n".join(release.text).strip("\n")
    return f"# ヌーカンを探せ {release.version} ({release.date})\n\n{body}\n"


def main(argv):
    if len(argv) < 3:
        fail(__doc__)
    releases = read_releases(argv[1])
    what = argv[2]
    if what == "version":
        print(releases[0].version)
    elif what == "date":
        print(releases[0].date)
    elif what == "debian" and len(argv) == 5:
        sys.stdout.write(debian(releases, argv[3], argv[4]))
    elif what == "appstream":
        sys.stdout.write(appstream(releases))
    elif what == "notes":
        sys.stdout.write(notes(releases[0]))
    else:
        fail(__doc__)


if __name__ == "__main__":
    main(sys.argv)
