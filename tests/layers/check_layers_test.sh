#!/usr/bin/env bash
# The layer check on a small tree of its own: a header that names the few
# files that may include it is refused to any other, and a list that names
# a missing file or one of a layer that cannot see the header is refused.
# Usage: check_layers_test.sh (from anywhere)
set -euo pipefail
check=$(realpath "$(dirname "$0")/../../scripts/check-layers.sh")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

# game at the bottom, display and play on it, options beside them.
# $1: the header's list of includers; $2: file=include lines to write.
make_tree() {
  rm -rf "$tree/src"
  mkdir -p "$tree/scripts" "$tree/src"/{game,display,play,options}/include/{game,display,play,options}
  cp "$check" "$tree/scripts/"
  printf 'game: \ndisplay: game\nplay: display\noptions: \nstickworth: play options\n' >"$tree/layers.txt"
  # The list on as many lines as it has words, as a long one is written.
  {
    echo '// Lines.'
    local named
    for named in $1; do echo "// Included only by: $named"; done
    echo '#pragma once'
  } >"$tree/src/game/include/game/lines.h"
  printf '#include "game/lines.h"\n' >"$tree/src/game/lines.cpp"
  printf '// Nothing.\n' >"$tree/src/display/felt.cpp"
  printf '// Nothing.\n' >"$tree/src/play/talk.cpp"
  printf '// Nothing.\n' >"$tree/src/options/options.cpp"
  printf 'int main() {}\n' >"$tree/src/main.cpp"
  local file
  for file in $2; do printf '#include "game/lines.h"\n' >>"$tree/src/$file"; done
}

# expect OUTCOME LIST INCLUDERS MESSAGE: the check passes (pass) or fails
# (fail) with a line holding MESSAGE.
expect() {
  make_tree "$2" "$3"
  local said rc=0
  said=$("$tree/scripts/check-layers.sh" "$tree/layers.txt" 2>&1) || rc=$?
  if [ "$1" = pass ] && [ $rc = 0 ]; then return; fi
  if [ "$1" = fail ] && [ $rc != 0 ] && [[ "$said" == *"$4"* ]]; then return; fi
  echo "list '$2', included by '$3': expected $1${4:+ naming \"$4\"}, got exit $rc:"
  printf '  %s\n' "$said"
  failures=$((failures + 1))
}

expect pass "play/talk.cpp main.cpp" "play/talk.cpp main.cpp"
expect pass "play/talk.cpp" ""
expect fail "play/talk.cpp" "display/felt.cpp" \
  "src/display/felt.cpp:2 includes game/lines.h, which only play/talk.cpp may include"
expect fail "play/talk.cpp main.cpp" "play/talk.cpp display/felt.cpp" "src/display/felt.cpp:2"
expect fail "play/tlak.cpp" "" "names src/play/tlak.cpp, which is no file of a layer"
expect fail "options/options.cpp" "" \
  "names src/options/options.cpp, whose layer does not stand on game"
[ $failures = 0 ]
