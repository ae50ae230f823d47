#!/usr/bin/env bash
# Fails when the packages that building the game needs differ between
# scripts/install-deps.sh (what make installs) and the Build-Depends of
# debian/control (what dpkg-buildpackage asks for). The compilers and make
# are build-essential's, which every package build has; debhelper-compat is
# the package build's own.
set -euo pipefail
cd "$(dirname "$0")/.."

installed=$(scripts/install-deps.sh --list | grep -vxE 'g\+\+|make' | sort)
declared=$(awk '
    /^Build-Depends:/ { field = 1; sub(/^Build-Depends:/, ""); print; next }
    field && /^[ \t]/ { print; next }
    { field = 0 }
  ' debian/control | tr ',' '\n' | sed -e 's/[(\[<].*//' -e 's/|.*//' -e 's/[[:space:]]//g' |
  grep -v -e '^$' -e '^debhelper-compat$' | sort)

if [ "$installed" != "$declared" ]; then
  echo "scripts/install-deps.sh and the Build-Depends of debian/control differ:"
  diff <(echo "$installed") <(echo "$declared") | sed -n -e 's/^< /  only in install-deps.sh: /p' \
    -e 's/^> /  only in debian\/control: /p'
  exit 1
fi
