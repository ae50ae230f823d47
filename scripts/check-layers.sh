#!/usr/bin/env bash
# Fails, naming the file and the include, when a file of src/ includes a
# header of a layer above its own, or reaches out of its folder with "../".
# Given the build's compile_commands.json, it also fails when the build lets a
# source of src/ find a header it may not include: each layer's library
# offers only its own headers, so an include that runs upward does not build.
# The layers, lowest first:
#   game/ (state, keys, screen, console, messages)
#   display/ and extras/, each on game/ only
#   betting/ and settlement/, one layer, on display/, extras/ and game/
#   game_flow (the turn loop) and roll_presentation (how it shows a roll), on those
#   simulator/, on betting/, settlement/ and what they stand on
#   options (the command line), on nothing
#   simulator_command, on simulator/ and options
#   platform/ stands beside them, on game/ only
#   main.cpp alone, on everything
# Usage: check-layers.sh [compile_commands.json]
set -euo pipefail
commands=${1:+$(realpath "$1")}
cd "$(dirname "$0")/../src"
src=$(pwd)
below_game_flow="game display extras betting settlement"
# What a file may include: folders of src/, and headers at the top of src/.
allowed() {
  case "$1" in
    game/*) echo "game" ;;
    display/*) echo "game display" ;;
    extras/*) echo "game extras" ;;
    betting/* | settlement/*) echo "$below_game_flow" ;;
    simulator/*) echo "$below_game_flow simulator" ;;
    platform/*) echo "game platform" ;;
    game_flow.* | roll_presentation.*) echo "$below_game_flow game_flow.h roll_presentation.h" ;;
    options.*) echo "options.h" ;;
    simulator_command.*) echo "$below_game_flow simulator options.h simulator_command.h" ;;
    main.cpp) echo "$below_game_flow simulator platform game_flow.h roll_presentation.h options.h simulator_command.h" ;;
    *) echo "" ;;
  esac
}
# The folder or top-level header an include names, as seen from the file.
included_layer() {
  local file=$1 included=$2
  case "$included" in
    */*) echo "${included%%/*}" ;;
    *) if [ "$(dirname "$file")" != . ] && [ -f "$src/$(dirname "$file")/$included" ]; then
      dirname "$file"
    else
      echo "$included"
    fi ;;
  esac
}
status=0

while IFS= read -r file; do
  ok=" $(allowed "$file") "
  if [ "$ok" = "  " ]; then
    echo "src/$file is in no layer; add it to scripts/check-layers.sh"
    status=1
    continue
  fi
  while IFS= read -r included; do
    case "/$included/" in */../* | //*)
      echo "src/$file includes $included: name headers from src/, as \"game/table_state.h\""
      status=1
      continue
      ;;
    esac
    case "$ok" in *" $(included_layer "$file" "$included") "*) ;; *)
      echo "src/$file includes $included, which is above its layer"
      status=1
      ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)

# The build: every source of src/ is preprocessed once more, from its own
# folder and with its own flags, on a probe that includes one header of every
# layer; the compiler must not find a header the table above forbids it.
if [ -n "$commands" ]; then
  command -v jq >/dev/null || {
    echo "jq is missing: run scripts/install-deps.sh --test" >&2
    exit 1
  }
  entries=$(jq -r '.[] | .file, .command' "$commands")
  probe=()
  for folder in game display extras betting settlement simulator platform; do
    probe+=("$folder/$(cd "$folder" && ls -- *.h | head -n 1)")
  done
  probe+=(game_flow.h options.h simulator_command.h)
  declare -A probed
  while IFS= read -r compiled && IFS= read -r command; do
    file=$(realpath --relative-to="$src" "$compiled")
    case "$file" in ../*) continue ;; esac
    # The command without its output and input, and without dependency files.
    flags=$(printf '%s\n' "${command% -c *}" | sed 's/ -o [^ ]*//; s/ -M[DP]\b//g; s/ -M[TFQ] [^ ]*//g')
    ok=" $(allowed "$file") "
    key="$(dirname "$compiled") $ok $flags"
    [ -z "${probed[$key]:-}" ] || continue
    probed[$key]=1
    cd "$(dirname "$compiled")"
    found=$(printf '#include "%s"\n' "${probe[@]}" | eval "$flags -E -MM -MG -x c++ -" | tr -s ' \\\n' '\n\n\n' |
      while IFS= read -r dependency; do if [ -f "$dependency" ]; then echo "$dependency"; fi; done) || {
      echo "src/$file: its compile command could not preprocess the probe"
      status=1
      continue
    }
    seen=0
    for header in "${probe[@]}"; do
      case $'\n'"$found"$'\n' in *$'\n'"$header"$'\n'* | */"$header"$'\n'*) ;; *) continue ;; esac
      layer=$(included_layer "$file" "$header")
      case "$ok" in
        *" $layer "*) seen=1 ;;
        *)
          echo "src/$file: the build lets it include $header, which is above its layer"
          status=1
          ;;
      esac
    done
    if [ $seen = 0 ]; then
      echo "src/$file: the probe found none of the headers it may include; is its command right?"
      status=1
    fi
  done <<<"$entries"
fi
exit $status
