#!/usr/bin/env bash
# Usage: check.sh BUILD_FOLDER
# Installs the library, looks at what it exports and needs, and builds a program against it.
set -euo pipefail

here=$(dirname "$0")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix"
library=$(find "$prefix" -name libvell.so)

echo "Exported, but in no public header:"
comm -23 <(nm -D --defined-only --format=just-symbols "$library" | sort) \
  <(cat "$prefix"/include/vell/*.h | cpp -I"$prefix/include" | grep -oE '\w+' | sort -u) |
  (! grep .)

echo "Linked, but meant to be loaded at run time:"
readelf -d "$library" | (! grep -E 'NEEDED.*(soup|gst|sndfile|espeak|spell|tiff|icu|unwind)')

cmake -S "$here" -B "$prefix/build" -DCMAKE_PREFIX_PATH="$prefix"
cmake --build "$prefix/build"
"$prefix/build/customer"

export PKG_CONFIG_PATH=${library%/*}/pkgconfig
# As the README builds it, with the run path that finds the library outside the system's folders.
cc -no-pie -fno-pie "$here/customer.c" $(pkg-config --cflags --libs vell) \
  -Wl,-rpath,"${library%/*}" -o "$prefix/fixed"
"$prefix/fixed"
