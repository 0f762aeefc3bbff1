#!/usr/bin/env python3
"""Fails on an #include that goes upward: from a layer to a higher one, or from an application to
the library's insides."""
import pathlib
import re
import sys

LAYERS = ["base", "core", "values", "services", "graphics", "ui", "host"]
ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^#include "([^/"]+)/', re.MULTILINE)


def allowed_folders(path):
    """The first folders of the paths that this file may include."""
    top, second = path.parts[:2]
    if top == "src":
        below = LAYERS[: LAYERS.index(second) + 1]
        return below if second == "base" else below + ["vell"]
    if top == "include":
        return ["vell"]
    if top in ("standin", "examples"):
        return ["vell", "standin", top]
    insides = LAYERS if path.stem.endswith(("_internal_test", "_internal_fuzz", "_internal_bench")) else []
    return ["vell", "standin", "examples", "tests", top] + insides


def upward_includes():
    for top in ("include", "src", "standin", "examples", "tests", "bench", "fuzz"):
        for file in sorted((ROOT / top).rglob("*")):
            if file.suffix not in (".h", ".c", ".cpp"):
                continue
            path = file.relative_to(ROOT)
            for folder in sorted(set(INCLUDE.findall(file.read_text())) - set(allowed_folders(path))):
                yield f"{path}: may not include from {folder}/"


sys.exit("\n".join(upward_includes()) or None)
