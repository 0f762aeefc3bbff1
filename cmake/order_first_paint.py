#!/usr/bin/env python3
"""Writes cmake/first_paint.ld from the library's functions that a window program runs up to its
first frame, as a callgrind profile names them. With an X server in DISPLAY:

    valgrind --tool=callgrind --demangle=no --dump-before=printf \
        --callgrind-out-file=first_paint build/release/bin/vell_window 1
    cmake/order_first_paint.py first_paint.1 /usr/lib/x86_64-linux-gnu/libcrypto++.a \
        > cmake/first_paint.ld

Static constructors are left out: the linker keeps them together already. An archive that is
linked in but not split into a section for each function, as Crypto++'s, is named after the
profile: the code of each of its members that defines one of the functions goes along whole.
"""

import os
import re
import subprocess
import sys

HEADER = """\
/* The functions of the library that run from start-up to an application's first frame, side by
   side, so that the pages which the kernel maps around each fault hold few others. Written by
   cmake/order_first_paint.py; a function that is no longer here only costs a page. */
SECTIONS
{
  .text.first_paint :
  {
"""

FOOTER = """\
  }
}
INSERT BEFORE .text;
"""

DEFINITION = re.compile(r"^(c?)(ob|fn)=\((\d+)\)(?: (.*))?$")


def functions_of_library(profile):
    names = {"ob": {}, "fn": {}}
    in_library = False
    found = set()
    for line in profile:
        match = DEFINITION.match(line.strip())
        if not match:
            continue
        called, kind, number, name = match.groups()
        if name:
            names[kind][number] = name
        if called:
            continue
        if kind == "ob":
            # Valgrind finds no object for the functions that a library keeps outside its .text.
            in_library = re.search(r"/libvell\.so|^\?\?\?$", names["ob"].get(number, ""))
        elif in_library:
            found.add(re.sub(r"'\d+$", "", names["fn"][number]))
    return sorted(name for name in found
                  if not name.startswith(("0x", "_GLOBAL__sub_I")))


def sections_of(functions):
    sections = set()
    for name in functions:
        # The compiler puts the cold part of a function beside the other unlikely code.
        if name.endswith(".cold"):
            sections.add(f".text.unlikely.{name[:-5]}")
            continue
        # A complete constructor or destructor is another name of the base one, whose section
        # holds them both; and a function that the compiler finds cold is unlikely code as a whole.
        for variant in {name, re.sub(r"([CD])1E", r"\g<1>2E", name)}:
            sections.update((f".text.{variant}", f".text.unlikely.{variant}"))
    return sorted(sections)


def members_defining(archive, functions):
    """The members of the archive whose own code defines one of the functions."""
    table = subprocess.run(["objdump", "--syms", archive], capture_output=True, text=True,
                           check=True).stdout
    members = set()
    member = None
    for line in table.splitlines():
        if ":     file format " in line:
            member = line.split(":", 1)[0]
            continue
        # "address flags section<TAB>size name"; only a global definition names one place.
        fields = line.split()
        if len(fields) >= 6 and fields[1] == "g" and fields[2] == "F" and fields[3] == ".text":
            if fields[-1] in functions:
                members.add(member)
    return sorted(members)


def main():
    with open(sys.argv[1], encoding="utf-8") as profile:
        functions = functions_of_library(profile)
    sys.stdout.write(HEADER)
    for name in sections_of(functions):
        sys.stdout.write(f"    *({name})\n")
    for archive in sys.argv[2:]:
        for member in members_defining(archive, set(functions)):
            sys.stdout.write(f"    *{os.path.basename(archive)}:{member}(.text)\n")
    sys.stdout.write(FOOTER)


if __name__ == "__main__":
    main()
