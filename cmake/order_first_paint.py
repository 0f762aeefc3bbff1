#!/usr/bin/env python3
"""Writes cmake/first_paint.ld from the library's functions that a window program runs up to its
first frame, as a callgrind profile names them. With an X server in DISPLAY:

    valgrind --tool=callgrind --demangle=no --callgrind-out-file=first_paint \
        build/release/bin/vell_window 1 &
    callgrind_control --dump first_paint; kill %1    # once it has printed its report
    cmake/order_first_paint.py first_paint.1 /usr/lib/x86_64-linux-gnu/libcrypto++.a \
        /usr/lib/gcc/x86_64-linux-gnu/12/libgcc.a > cmake/first_paint.ld

Static constructors are left out: the linker keeps them together already. An archive that is
linked in but not split into a section for each function, as Crypto++'s or libgcc's, is named after
the profile: the code of each of its members that defines one of the functions goes along whole, and
so does that of a member whose own functions that ran, its static constructors among them, called
one of its local functions. Profile the window program after its first frame, once it idles (with
callgrind_control --dump), rather than at the printf: the idle work that runs before the first
frame outside valgrind comes after it inside.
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
    """The library's functions that ran, and the calls among them, as pairs of names."""
    names = {"ob": {}, "fn": {}}
    in_library = False
    caller = None
    found = set()
    calls = set()
    for line in profile:
        match = DEFINITION.match(line.strip())
        if not match:
            continue
        called, kind, number, name = match.groups()
        if name:
            names[kind][number] = name
        if kind == "ob" and not called:
            # Valgrind finds no object for the functions that a library keeps outside its .text.
            in_library = re.search(r"/libvell\.so|^\?\?\?$", names["ob"].get(number, ""))
        elif kind == "fn":
            function = re.sub(r"'\d+$", "", names["fn"][number])
            if not called:
                caller = function if in_library else None
                if caller:
                    found.add(caller)
            elif caller:
                calls.add((caller, function))
    return found, calls


def sections_of(functions):
    sections = set()
    for name in functions:
        if name.startswith(("0x", "_GLOBAL__sub_I")):
            continue
        # The compiler puts the cold part of a function beside the other unlikely code.
        if name.endswith(".cold"):
            sections.add(f".text.unlikely.{name[:-5]}")
            continue
        # A complete constructor or destructor is another name of the base one, whose section
        # holds them both; and a function that the compiler finds cold is unlikely code as a whole.
        for variant in {name, re.sub(r"([CD])1E", r"\g<1>2E", name)}:
            sections.update((f".text.{variant}", f".text.unlikely.{variant}"))
    return sorted(sections)


def members_defining(archive, functions, calls):
    """The members of the archive whose own code holds one of the functions that ran."""
    table = subprocess.run(["objdump", "--syms", archive], capture_output=True, text=True,
                           check=True).stdout
    members = set()
    ran = {}  # member: its functions that ran, anywhere in it
    local = {}  # member: the local functions of its .text
    member = None
    for line in table.splitlines():
        if ":     file format " in line:
            member = line.split(":", 1)[0]
            continue
        # "address flags section<TAB>size name"; a global definition names one place, and a local
        # one only in the member whose functions called it.
        fields = line.split()
        if len(fields) < 6 or fields[2] != "F" or not fields[3].startswith(".text"):
            continue
        function = fields[-1]
        if fields[1] == "g" or function.startswith("_GLOBAL__sub_I"):
            if function in functions:
                ran.setdefault(member, set()).add(function)
                if fields[3] == ".text":
                    members.add(member)
        elif fields[1] == "l" and fields[3] == ".text":
            local.setdefault(member, set()).add(function)
    for member, callers in ran.items():
        if any((caller, callee) in calls for caller in callers for callee in local.get(member, ())):
            members.add(member)
    return sorted(members)


def main():
    with open(sys.argv[1], encoding="utf-8") as profile:
        functions, calls = functions_of_library(profile)
    sys.stdout.write(HEADER)
    for name in sections_of(functions):
        sys.stdout.write(f"    *({name})\n")
    for archive in sys.argv[2:]:
        for member in members_defining(archive, functions, calls):
            sys.stdout.write(f"    *{os.path.basename(archive)}:{member}(.text)\n")
    sys.stdout.write(FOOTER)


if __name__ == "__main__":
    main()
