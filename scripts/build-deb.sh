#!/bin/sh
# build-deb.sh OUTDIR
#
# Builds the Debian package from a copy of this tree made in OUTDIR, as
# dpkg-buildpackage -b -us -uc would in the tree itself, so that neither the
# tree nor the directory above it is written to: the package, its debug
# symbols, .buildinfo and .changes land in OUTDIR, the build's log in
# OUTDIR/build.log. Prints the path of the package. JOBS, when set, is how
# many compilers run at once (every core otherwise).
set -eu
out=$1
source=$(cd "$(dirname "$0")/.." && pwd)
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)

mkdir -p "$out"
out=$(cd "$out" && pwd)
tree=$out/stickworth-$version
deb=$out/stickworth_${version}_$arch.deb
log=$out/build.log
rm -rf "$out"/stickworth-* "$out"/stickworth_* "$out"/stickworth-dbgsym_*
mkdir -p "$tree"

# What git would commit, changes not yet committed included; outside a git
# checkout, the tree without the usual build directories.
cd "$source"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' files |
    tar --null -T - -cf - | tar -xf - -C "$tree"
else
  tar --exclude-vcs --exclude='./build*' --exclude='./obj-*' --exclude='./debian/stickworth' \
    --exclude='./debian/.debhelper' --exclude='./debian/tmp' -cf - . | tar -xf - -C "$tree"
fi

cd "$tree"
if ! dpkg-buildpackage -b -us -uc "-j${JOBS:-auto}" >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "build-deb.sh: the package was not built; the whole log is $log" >&2
  exit 1
fi
if [ ! -f "$deb" ]; then
  echo "build-deb.sh: dpkg-buildpackage made no $deb; see $log" >&2
  exit 1
fi
echo "$deb"
