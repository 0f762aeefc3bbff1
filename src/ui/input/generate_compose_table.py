#!/usr/bin/env python3
"""Writes compose_table.inc, beside this script, from the X11 compose conventions.

Needs the Debian packages libx11-data and x11proto-dev.
"""

import pathlib
import re

COMPOSE = pathlib.Path("/usr/share/X11/locale/en_US.UTF-8/Compose")
KEYSYMS = pathlib.Path("/usr/include/X11/keysymdef.h")

MULTI_KEY = 0xFF20
DEAD_KEYS = range(0xFE50, 0xFE5C + 1)  # dead_grave to dead_ogonek
LATIN_1 = range(0x20, 0x100)
LAST_RESULT = 0x20AC
ROWS_PER_LINE = 3


def read_keysyms():
    pairs = re.findall(r"#define XK_(\w+)\s+0x(\w+)", KEYSYMS.read_text())
    return {name: int(value, 16) for name, value in pairs}


def is_wanted(keys, result):
    first, *rest = keys
    return (
        2 <= len(keys) <= 4
        and (first == MULTI_KEY or first in DEAD_KEYS)
        and all(key in LATIN_1 or key in DEAD_KEYS for key in rest)
        and result <= LAST_RESULT
    )


def read_sequences():
    keysyms = read_keysyms()
    rule = re.compile(r'^((?:<\w+>[ \t]*)+):\s*"\\?(.)"', re.MULTILINE)
    for names, character in rule.findall(COMPOSE.read_text(encoding="utf-8")):
        keys = tuple(keysyms.get(name, 0) for name in re.findall(r"\w+", names))
        if is_wanted(keys, ord(character)):
            yield keys, ord(character)


def main():
    rows = [
        "{{%s}, 0x%X}," % (", ".join("0x%X" % key for key in keys), result)
        for keys, result in sorted(dict(read_sequences()).items())
    ]
    lines = [" ".join(rows[at : at + ROWS_PER_LINE]) for at in range(0, len(rows), ROWS_PER_LINE)]
    heading = "// Written by generate_compose_table.py: {{key values}, code point}, sorted by keys."
    table = pathlib.Path(__file__).with_name("compose_table.inc")
    table.write_text("\n".join([heading, *lines, ""]))


if __name__ == "__main__":
    main()
