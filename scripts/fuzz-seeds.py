#!/usr/bin/env python3
"""Writes seed files of real size (1 to 5 MB) for the fuzz targets into a folder.

Usage: fuzz-seeds.py TARGET FOLDER

The files look like what the program reads in use: a machine list as long as a real
emulator's first few thousand machines, a history.xml with an encoding declaration and DTD
entities, a ROM library, a catver.ini and a window.inc padded with comments. Targets whose
input starts with a byte that chooses where the input is split get that byte first.
Made at run time so that the repository holds no large files; the same every run.
"""
import random
import sys
from pathlib import Path

SPLIT = b"\x80"  # the input is fed in two halves


def machine(rng, i):
    name = f"game{i}"
    attrs = f'name="{name}" sourcefile="src{i % 97}.cpp"'
    if i % 5 == 1:
        attrs += f' cloneof="game{i - 1}" romof="game{i - 1}"'
    if i % 211 == 0:
        attrs += ' isbios="yes"'
    if i % 113 == 0:
        attrs += ' isdevice="yes" runnable="no"'
    status = rng.choice(["good", "good", "imperfect", "preliminary"])
    emulation = "preliminary" if status == "preliminary" and rng.random() < 0.5 else "good"
    cocktail = ' cocktail="preliminary"' if i % 7 == 0 else ""
    features = ""
    if i % 9 == 0:
        features += '\t\t<feature type="sound" status="unemulated"/>\n'
    if i % 11 == 0:
        features += '\t\t<feature type="palette" status="imperfect"/>\n'
    roms = "".join(f'\t\t<rom name="{name}.{k}" size="4096" crc="{rng.getrandbits(32):08x}" '
                   f'sha1="{rng.getrandbits(160):040x}" region="maincpu" offset="{k * 4096:x}"/>\n'
                   for k in range(rng.randint(1, 6)))
    return (f"\t<machine {attrs}>\n\t\t<description>Game {i} &amp; &quot;friends&quot; "
            f"(rev {i % 4})</description>\n\t\t<year>{1975 + i % 40}</year>\n"
            f"\t\t<manufacturer>Maker {i % 50} &lt;licence&gt;</manufacturer>\n{roms}"
            f'\t\t<chip type="cpu" tag="maincpu" name="Z80" clock="3072000"/>\n'
            f'\t\t<display tag="screen" type="raster" rotate="0" width="288" height="224"/>\n'
            f'\t\t<input players="2" coins="2"><control type="joy" ways="4"/></input>\n'
            f'\t\t<driver status="{status}" emulation="{emulation}"{cocktail} savestate="supported"/>\n'
            f"{features}\t</machine>\n")


def listxml(size):
    rng = random.Random(1)
    head = ('<?xml version="1.0"?>\n<!DOCTYPE mame [\n<!ELEMENT mame (machine+)>\n'
            '<!ATTLIST mame build CDATA #IMPLIED>\n]>\n'
            '<mame build="0.251 (unknown)" debug="no" mameconfig="10">\n')
    parts, total, i = [head], len(head), 0
    while total < size:
        part = machine(rng, i)
        parts.append(part)
        total += len(part)
        i += 1
    parts.append("</mame>\n")
    return "".join(parts).encode()


def history(size, encoding):
    rng = random.Random(2)
    words = ["arcade", "maze", "ghost", "shooter", "pilot", "stage", "bonus", "score"]
    head = (f'<?xml version="1.0" encoding="{encoding}"?>\n'
            '<!DOCTYPE history [\n<!ENTITY maker "Namco">\n<!ENTITY tm "&#x2122;">\n]>\n'
            '<history version="2.73" date="2025-01-02">\n')
    accent = "\u00e9"
    parts, total, i = [head], len(head), 0
    while total < size:
        systems = "".join(f'\t\t\t<system name="game{i + k}" />\n' for k in range(1 + i % 3))
        text = "\n".join(" ".join(rng.choice(words) for _ in range(12)) for _ in range(rng.randint(3, 20)))
        part = (f"\t<entry>\n\t\t<systems>\n{systems}\t\t</systems>\n\t\t<text>\n"
                f"Game {i} by &maker;&tm; caf{accent} &amp; more\n\n- TECHNICAL -\n{text}\n</text>\n\t</entry>\n")
        parts.append(part)
        total += len(part)
        i += 3
    parts.append("</history>\n")
    return "".join(parts).encode(encoding)


def rom_library(size):
    rng = random.Random(3)
    lines = ["# Quorvane ROM library from /usr/games/mame -listxml", "# Built on 2025-01-02 03:04:05",
             "# Revision: 0.251"]
    total, i = 0, 0
    while total < size:
        flags = "\t".join(rng.choice(["Yes", "No", "Yes, imperfect"]) for _ in range(4))
        extra = f"cloneof=game{i - 1}" if i % 5 == 1 else ""
        line = f'game{i}\tGame {i} "Deluxe"\t{1975 + i % 40}\tMaker {i % 50}\t{flags}\tMaze / Collect\t.{30 + i % 200}\t{extra}'
        lines.append(line)
        total += len(line) + 2
        i += 1
    return ("\r\n".join(lines) + "\r\n").encode()


def catver(size):
    rng = random.Random(4)
    cats = ["Maze / Collect", "Shooter / Flying Vertical", "Platform / Run Jump", "Sports / Soccer"]
    out = [";; catver.ini 0.251 ;;", "", "[Category]"]
    n = size // 60
    out += [f"game{i}={rng.choice(cats)}{' * Mature *' if i % 97 == 0 else ''}" for i in range(n)]
    out += ["", "[VerAdded]"] + [f"game{i}=.{30 + i % 200}" for i in range(n)]
    return ("\r\n".join(out) + "\r\n").encode()


def window_inc(size):
    # Two screens first (eight 32-bit numbers), then the file padded with comments.
    import struct
    head = struct.pack("<8i", 0, 0, 1920, 1050, 1920, 0, 1280, 1024)
    body = ["# Quorvane's main window as it was when the program ended"]
    while sum(len(line) + 2 for line in body) < size:
        body.append("# kept while hand-edited: " + "x" * 60)
    body += ["Left=100", "Top=80", "Width=1024", "Height=700", "Maximized=No"]
    return head + ("\r\n".join(body) + "\r\n").encode()


SEEDS = {
    "listxml": [("generated-2mb.xml", lambda: SPLIT + listxml(2 << 20))],
    "library_import": [("generated-3mb.xml", lambda: SPLIT + listxml(3 << 20)),
                       ("generated-1mb.xml", lambda: SPLIT + listxml(1 << 20))],
    "history_xml": [("generated-utf8-3mb.xml", lambda: SPLIT + history(3 << 20, "UTF-8")),
                    ("generated-latin1-1mb.xml", lambda: SPLIT + history(1 << 20, "ISO-8859-1"))],
    "rom_library": [("generated-2mb.inc", lambda: rom_library(2 << 20))],
    "catver_ini": [("generated-2mb.ini", lambda: catver(2 << 20))],
    "window_inc": [("generated-1mb.inc", lambda: window_inc(1 << 20))],
}


def main():
    target, folder = sys.argv[1], Path(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in SEEDS.get(target, []):
        (folder / name).write_bytes(make())


if __name__ == "__main__":
    main()
