#!/usr/bin/python3
"""Makes the page's web fonts: subsets of the installed faces that hold only
the characters the game draws, renamed as each licence asks of a derived font.

usage: subset_fonts.py OUTPUT_FOLDER SOURCE_FILE...

Each subset spaces its lines as Qt spaces the original's, and stand-ins.css
gives the installed originals the same spacing in the page.

The characters are those of every string and character literal in the source
files given, plus the ten digits that scores and the countdown are made of.
"""
import re
import shutil
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont, TTCollection

NOTO = Path("/usr/share/fonts/opentype/noto")
IPA = Path("/usr/share/fonts/opentype")
LIBERATION = Path("/usr/share/fonts/truetype/liberation2")

# (file made, family it carries, source file, family to take from a
# collection or None, licence file shipped beside it)
FACES = [
    ("nuukan-sans-regular.woff2", "Nuukan Sans", NOTO / "NotoSansCJK-Regular.ttc",
     "Noto Sans CJK JP", "noto-cjk"),
    ("nuukan-sans-bold.woff2", "Nuukan Sans", NOTO / "NotoSansCJK-Bold.ttc",
     "Noto Sans CJK JP", "noto-cjk"),
    ("nuukan-serif.woff2", "Nuukan Serif", NOTO / "NotoSerifCJK-Regular.ttc",
     "Noto Serif CJK JP", "noto-cjk"),
    ("nuukan-mincho.woff2", "Nuukan Mincho", IPA / "ipafont-mincho/ipam.ttf", None, "ipafont"),
    ("nuukan-gothic.woff2", "Nuukan Gothic", IPA / "ipafont-gothic/ipagp.ttf", None, "ipafont"),
    ("nuukan-serif-latin.woff2", "Nuukan Serif Latin", LIBERATION / "LiberationSerif-Regular.ttf",
     None, "liberation"),
]

LICENCES = {
    "noto-cjk": Path("/usr/share/doc/fonts-noto-cjk/copyright"),
    "ipafont": Path("/usr/share/doc/fonts-ipafont-mincho/copyright"),
    "liberation": Path("/usr/share/doc/fonts-liberation2/copyright"),
}

LITERAL = re.compile(r'U?u?8?"((?:[^"\\\n]|\\.)*)"|U\'(.)\'')


def drawn_characters(sources):
    characters = set("0123456789")
    for source in sources:
        for match in LITERAL.finditer(Path(source).read_text(encoding="utf-8")):
            literal = match.group(1) if match.group(1) is not None else match.group(2)
            characters.update(literal.replace("\\n", ""))
    return "".join(sorted(c for c in characters if c.isprintable()))


def open_face(path, family):
    if family is None:
        return TTFont(path)
    for number, font in enumerate(TTCollection(path).fonts):
        if font["name"].getDebugName(1) == family:
            return TTFont(path, fontNumber=number)
    raise SystemExit(f"{path} holds no {family}")


# The OFL forbids a modified font its Reserved Font Names, and the IPA licence
# the original's name: every name the face gives itself becomes ours.
def rename(font, family):
    style = font["name"].getDebugName(2) or "Regular"
    full = f"{family} {style}" if style != "Regular" else family
    postscript = full.replace(" ", "") if style != "Regular" else family.replace(" ", "") + "-Regular"
    names = {1: family, 3: f"nuukan-game: {postscript}", 4: full, 6: postscript,
             16: family, 17: style}
    table = font["name"]
    table.names = [record for record in table.names if record.nameID not in (1, 3, 4, 6, 16, 17, 18, 21, 22)]
    for name_id, value in names.items():
        table.setName(value, name_id, 3, 1, 0x409)
        table.setName(value, name_id, 1, 0, 0)
    if "CFF " in font:
        cff = font["CFF "].cff
        top = cff[cff.fontNames[0]]
        cff.fontNames[0] = postscript
        top.FullName = full
        top.FamilyName = family


# Qt spaces lines and places baselines by the OS/2 table's Windows ascent
# and descent, chromium by the hhea table's. A face whose two differ is given
# Qt's in both, so that a text's box is the desktop's.
def qt_line_metrics(font):
    os2 = font["OS/2"]
    return os2.usWinAscent, os2.usWinDescent


def keep_qt_line_metrics(font):
    ascent, descent = qt_line_metrics(font)
    font["hhea"].ascent = ascent
    font["hhea"].descent = -descent
    font["hhea"].lineGap = 0


# The same for the installed stand-in the subset is made from, where the page
# finds it on the player's machine: an alias of the family's own name that
# keeps the installed face and only corrects its metrics.
def stand_in_alias(source, collection_family):
    font = open_face(source, collection_family)
    hhea = font["hhea"]
    ascent, descent = qt_line_metrics(font)
    if (hhea.ascent, -hhea.descent) == (ascent, descent):
        return ""
    family = font["name"].getDebugName(1)
    em = font["head"].unitsPerEm
    percent = lambda units: f"{100 * units / em:.4f}%"
    return (f'@font-face {{ font-family: "{family}"; src: local("{family}");\n'
            f"             ascent-override: {percent(ascent)}; descent-override: {percent(descent)};"
            f" line-gap-override: 0%; }}\n")


def make_face(output, family, source, collection_family, characters):
    font = open_face(source, collection_family)
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    rename(font, family)
    keep_qt_line_metrics(font)
    font.flavor = "woff2"
    font.save(output)


def main():
    output = Path(sys.argv[1])
    output.mkdir(parents=True, exist_ok=True)
    characters = drawn_characters(sys.argv[2:])
    aliases = []
    for file, family, source, collection_family, _ in FACES:
        make_face(output / file, family, source, collection_family, characters)
        alias = stand_in_alias(source, collection_family)
        if alias and alias not in aliases:
            aliases.append(alias)
    (output / "stand-ins.css").write_text(
        "/* The installed stand-ins whose line metrics chromium reads otherwise than Qt,\n"
        "   with Qt's. Made by subset_fonts.py. */\n" + "".join(aliases), encoding="utf-8")
    for name, path in LICENCES.items():
        shutil.copyfile(path, output / f"LICENSE-{name}.txt")
    (output / "characters.txt").write_text(characters + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
