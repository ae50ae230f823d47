#!/usr/bin/env bash
# Fails, naming the file and the include, when a file of src/ includes a
# header of a layer above its own. The layers, lowest first:
#   game/ (state, keys, screen, console, messages)
#   display/ and extras/, each on game/ only
#   betting/ and settlement/, one layer, on display/, extras/ and game/
#   simulator/, on betting/, settlement/ and what they stand on
#   src/ itself (the turn loop, the command line, main), on everything
#   platform/ stands beside them, on game/ only
set -euo pipefail
cd "$(dirname "$0")/../src"
allowed() {
  case "$1" in
    game) echo "game" ;;
    display) echo "game display" ;;
    extras) echo "game extras" ;;
    betting | settlement) echo "game display extras betting settlement" ;;
    simulator) echo "game display extras betting settlement simulator" ;;
    platform) echo "game platform" ;;
    .) echo "game display extras betting settlement simulator platform ." ;;
    *) echo "" ;;
  esac
}
status=0
while IFS= read -r file; do
  layer=$(dirname "$file")
  [ "${layer%%/*}" = "$layer" ] || layer=${layer%%/*}
  ok=" $(allowed "$layer") "
  if [ "$ok" = "  " ]; then
    echo "$file: src/$layer/ is in no layer; add it to scripts/check-layers.sh"
    status=1
    continue
  fi
  while IFS= read -r included; do
    folder=$(dirname "$included")
    case "$ok" in *" $folder "*) ;; *)
      echo "$file includes $included, which is above its layer"
      status=1
      ;;
    esac
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)
exit $status
