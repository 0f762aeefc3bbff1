#!/usr/bin/env bash
# Usage: make_sysroot.sh FOLDER PACKAGE...
# Unpacks Debian's Arm packages into FOLDER, from this machine's own package sources.
set -euo pipefail

root=$1
shift
[[ $(cat "$root/.packages" 2>/dev/null) != "$*" ]] || exit 0
rm -rf "$root"
mkdir -p "$root"

mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Origin: Debian' 'Codename: bookworm' | sed -n 1p)
mmdebstrap --quiet --variant=extract --architectures=arm64 --include="$*" bookworm "$root" "$mirror"

# An absolute link would lead out to this machine's own libraries.
find "$root" -type l -lname '/*' | while read -r link; do
  ln -sfnr "$root$(readlink "$link")" "$link"
done

# The emulator prefers what it finds here. Only libraries should come from here; data, settings and
# programs are this machine's.
find "$root" -mindepth 1 -maxdepth 1 ! -name lib ! -name usr -exec rm -rf {} +
find "$root/usr" -mindepth 1 -maxdepth 1 ! -name lib ! -name include ! -name share -exec rm -rf {} +
find "$root/usr/share" -mindepth 1 -maxdepth 1 ! -name pkgconfig -exec rm -rf {} +

# What the package's own installation would have done.
pixbuf=$root/usr/lib/aarch64-linux-gnu/gdk-pixbuf-2.0
qemu-aarch64 -L "$root" "$pixbuf/gdk-pixbuf-query-loaders" >"$pixbuf/2.10.0/loaders.cache"

echo "$*" >"$root/.packages"
