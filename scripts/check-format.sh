#!/usr/bin/env bash
# Fails, naming the files, when a source file is not laid out by clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
unformatted=()
while IFS= read -r file; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 2>/dev/null ||
         find src tests tools bench -name '*.cpp' -o -name '*.h')
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "Not laid out by clang-format (run clang-format -i on them):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
