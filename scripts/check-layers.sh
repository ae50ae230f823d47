#!/usr/bin/env bash
# Fails, naming the file and the include, when a file of src/ includes a
# header of a layer it does not stand on, names a header other than by its
# layer's folder ("table/table_state.h"), reaches out with "../", or lies in
# a folder that is no layer. The build already refuses such an include, as
# each library sees only its own include root and those of what it links;
# this names it plainly and covers a header that no source compiles.
# The layers are the build's link lines, as CMake writes them into
# layers.txt ("folder: folders it links"; the program's line is "stickworth:").
# Given the include roots the build compiles each layer with (layer_roots.txt)
# and the compiler, it also asks the compiler, for every two layers, whether
# one's header can be found from the other: only from the layer itself and
# those above it that stand on it.
# A header may also name the few files that alone may include it (see below).
# Usage: check-layers.sh BUILD/layers.txt [BUILD/layer_roots.txt COMPILER]
set -euo pipefail
table=$(realpath "$1")
roots=${2:+$(realpath "$2")}
compiler=${3:-}
cd "$(dirname "$0")/../src"
declare -A links
while IFS=: read -r folder linked; do links[$folder]=$linked; done <"$table"
# A layer's folder and every folder below it, through what it links.
reach() {
  local seen=" $1 " todo=$1 next layer
  while [ -n "$todo" ]; do
    next=
    for layer in $todo; do
      for below in ${links[$layer]}; do
        case "$seen" in *" $below "*) ;; *) seen+="$below " next+=" $below" ;; esac
      done
    done
    todo=$next
  done
  echo "$seen"
}
status=0
# A header that a few files alone may include, though the layers would let
# more, names them on lines of their own, "// Included only by: FILE...",
# each as a path under src/; its own source may include it too. Each named
# file must exist and stand on the header's layer.
declare -A only
while IFS= read -r header; do
  named=$(sed -n 's|^// Included only by:\(.*\)$|\1|p' "$header" | tr '\n' ' ')
  read -ra named_files <<<"$named"
  [ ${#named_files[@]} -gt 0 ] || continue
  header_layer=${header%%/*}
  only[${header#*/include/}]="${named_files[*]} "
  for named_file in "${named_files[@]}"; do
    case "$named_file" in main.cpp) layer=stickworth ;; *) layer=${named_file%%/*} ;; esac
    if [ ! -f "$named_file" ] || [ -z "${links[$layer]+set}" ]; then
      echo "src/$header names src/$named_file, which is no file of a layer, as one that may include it"
      status=1
    else
      case "$(reach "$layer")" in *" $header_layer "*) ;; *)
        echo "src/$header names src/$named_file, whose layer does not stand on $header_layer, as one that may include it"
        status=1
        ;;
      esac
    fi
  done
done < <(grep -rl '^// Included only by:' --include='*.h' . | sed 's|^\./||' | sort)
while IFS= read -r file; do
  case "$file" in
    main.cpp) layer=stickworth ;;
    */*) layer=${file%%/*} ;;
    *) layer= ;;
  esac
  if [ -z "$layer" ] || [ -z "${links[$layer]+set}" ]; then
    echo "src/$file is in no layer: a layer is a folder of src/ with its library in CMakeLists.txt"
    status=1
    continue
  fi
  case "$file" in
    */include/"$layer"/*.h | main.cpp | "$layer"/*.cpp) ;;
    *)
      echo "src/$file: a layer's sources lie in src/$layer/, its headers in src/$layer/include/$layer/"
      status=1
      continue
      ;;
  esac
  ok=$(reach "$layer")
  while IFS=: read -r line included; do
    case "/$included/" in */../* | //*)
      echo "src/$file:$line includes $included: name headers by their layer, as \"table/table_state.h\""
      status=1
      continue
      ;;
    esac
    case "$included" in
      */*) ;;
      *)
        echo "src/$file:$line includes $included: name headers by their layer, as \"table/table_state.h\""
        status=1
        continue
        ;;
    esac
    case "$ok" in *" ${included%%/*} "*) ;; *)
      echo "src/$file:$line includes $included, which is above its layer ($layer stands on:${links[$layer]})"
      status=1
      continue
      ;;
    esac
    if [ -n "${only[$included]+set}" ] && [ "$file" != "${included%.h}.cpp" ]; then
      case " ${only[$included]}" in *" $file "*) ;; *)
        echo "src/$file:$line includes $included, which only ${only[$included]}may include"
        status=1
        ;;
      esac
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
    sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)

if [ -n "$roots" ]; then
  # From a folder that holds no header, so that only the include roots count.
  empty=$(mktemp -d)
  trap 'rmdir "$empty"' EXIT
  while IFS=: read -r layer dirs; do
    ok=$(reach "$layer")
    flags=()
    for dir in $dirs; do flags+=("-I$dir"); done
    for other in "${!links[@]}"; do
      [ "$other" != stickworth ] || continue
      header=$(cd "$other/include" && ls -- "$other"/*.h | head -n 1)
      # What the header's own includes find does not matter here: -MG lets a
      # missing one be, and the header counts as found when its path is.
      found=0
      case $(cd "$empty" && printf '#include "%s"\n' "$header" |
        "$compiler" -std=c++20 -MM -MG -x c++ "${flags[@]}" - 2>/dev/null) in
        *"/include/$header"*) found=1 ;;
      esac
      case "$ok" in *" $other "*) want=1 ;; *) want=0 ;; esac
      if [ $found = 1 ] && [ $want = 0 ]; then
        echo "the build lets $layer/ include $header, which is above it"
        status=1
      elif [ $found = 0 ] && [ $want = 1 ]; then
        echo "the build does not let $layer/ include $header, which is below it"
        status=1
      fi
    done
  done <"$roots"
fi
exit $status
