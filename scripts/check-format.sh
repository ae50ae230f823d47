#!/usr/bin/env bash
# Fails, naming the files, when a source file is not laid out by clang-format.
# The layout is that of one clang-format release (scripts/install-deps.sh
# installs it): another release lays out some lines differently.
# Usage: check-format.sh [clang-format program]
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format="${1:-clang-format-14}"
if ! command -v "$clang_format" >/dev/null 2>&1; then
  echo "$clang_format is missing: run scripts/install-deps.sh --test" >&2
  exit 1
fi
files() {
  git ls-files -z 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' \
    'bench/*.cpp' 'bench/*.h' 2>/dev/null ||
    find src tests tools bench \( -name '*.cpp' -o -name '*.h' \) -print0
}
# Files in batches over every core; each complaint names its file first.
complaints=$(files | xargs -0 -n 16 -P "$(nproc 2>/dev/null || echo 2)" \
  "$clang_format" --dry-run -Werror 2>&1 >/dev/null || true)
unformatted=$(printf '%s\n' "$complaints" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  echo "Not laid out by clang-format (run $clang_format -i on them):"
  printf '  %s\n' $unformatted
  exit 1
fi
if [ -n "$complaints" ]; then
  printf '%s\n' "$complaints" >&2
  exit 1
fi
