#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, if any are missing.
#   install-deps.sh            what building the game needs
#   install-deps.sh --package  and what building its Debian package needs
#   install-deps.sh --test     and what the tests and benchmarks need (the tests build
#                              the package too; espeak-ng times the plain mode's speech)
#   install-deps.sh --list [--package|--test]  prints the packages, installs nothing
# The packages the game's build needs are the Build-Depends of debian/control
# too (scripts/check-build-depends.sh, run by the tests, holds the two lists
# together).
set -euo pipefail

list=
if [ "${1:-}" = "--list" ]; then
  list=yes
  shift
fi

packages=(g++ cmake make pkg-config libncurses-dev libsdl2-dev liblua5.4-dev libtomlplusplus-dev)
package_tools=(build-essential dpkg-dev debhelper)
case "${1:-}" in
  --package) packages+=("${package_tools[@]}") ;;
  --test)
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev faketime libfaketime clang-format-14
      parallel libxml2-utils chromium libpng-dev espeak-ng)
    packages+=("${package_tools[@]}" lintian desktop-file-utils appstream)
    ;;
esac

if [ -n "$list" ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "These Debian packages are needed; please install them: ${missing[*]}" >&2
  exit 1
fi
