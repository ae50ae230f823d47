#!/usr/bin/env bash
# Whether two builds of the simulator give the same figures to the byte: a
# change made for speed must leave every figure as it was. Each build runs
# the same strategies (text strategies over every kind of bet, the presets,
# every example script) under the same seeds and settings, in CSV and JSON,
# on one thread and on several; the outputs are then compared file by file.
#   bench/same_figures.sh OLD_STICKWORTH NEW_STICKWORTH [WORK_DIR]
# Exit status 0 when every output is the same, 1 when one differs (the
# differences are printed), 2 on a wrong call.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 OLD_STICKWORTH NEW_STICKWORTH [WORK_DIR]" >&2
  exit 2
fi
old=$1
new=$2
work=${3:-$(mktemp -d)}
examples="$(cd "$(dirname "$0")/.." && pwd)/examples/strategies"

every_kind="pass 10; dontpass 10; odds double; come 10 max 3; dontcome 10 max 3; field 5; any7 5;\
 anycraps 5; two 5; three 5; eleven 5; twelve 5; hard 4 5; hard 6 5; hard 8 5; hard 10 5;\
 big6 6; big8 6; place 4 10; place 5 10; place 6 12; place 8 12; place 9 10; place 10 10"
strategies=(
  "pass 10; odds double; come 10 max 2; place 6 12; place 8 12; field 5"
  "$every_kind"
  "pass 10; odds double; come 10; place 6 12; place 8 12; field 5"
  pass-odds dontpass-odds iron-cross three-point-molly place-6-8 field-only
  "dontpass 10; dontcome 10 max 3; odds single"
  "pass 5; odds single pass; come 5 max 1; odds double come"
  "any7 5; anycraps 5; two 2; three 2; eleven 2; twelve 2"
  "hard 4 5; hard 6 5; hard 8 5; hard 10 5; big6 6; big8 6"
  "place 4 10; place 5 10; place 9 10; place 10 10"
  "dontcome 20 max 6; odds double dontcome; field 2"
)
# The examples of the classic table; those written for today's tables name
# theirs (--table=) and are run there, below.
for script in "$examples"/*.lua; do
  grep -q -- '--table=' "$script" || strategies+=("$script")
done
# TABLE:STRATEGY
table_strategies=(
  "vegas:pass 10; odds max; come 10 max 2; buy 4 20; lay 10 40; hornhigh 12 5; fire 5;\
 hop 3 4 5; world 5; dontpass 10"
  "vegas:buy-4-10"
  "vegas:pass-come-345"
  "crapless:pass 10; odds max; come 10 max 3; place 2 10; place 12 10; put 6 12; all 5;\
 tall 5; small 5; ce 6; field 5; hard 8 5"
  "high-odds:pass 10; odds max; come 10 max 2; place 6 12; place 8 12; field 5"
)
for script in "$examples"/*.lua; do
  table=$(grep -o -m1 -- '--table=[a-z-]*' "$script" || true)
  [ -z "$table" ] || table_strategies+=("${table#--table=}:$script")
done
settings=(
  "--seed=42"
  "--seed=7 --visits=3000 --bankroll=200 --stop-win=100 --stop-loss=150"
  "--seed=99 --visits=500 --rolls=5000 --bankroll=10000"
)

# run BINARY DIR: every strategy under every setting, one file a run.
run() {
  local binary=$1 dir=$2 n=0
  mkdir -p "$dir"
  for strategy in "${strategies[@]}"; do
    for setting in "${settings[@]}"; do
      n=$((n + 1))
      # shellcheck disable=SC2086  # a setting is several words
      "$binary" --simulate="$strategy" $setting --threads=3 --format=csv >"$dir/$n.csv" 2>&1 ||
        echo "exit $?" >>"$dir/$n.csv"
    done
    n=$((n + 1))
    "$binary" --simulate="$strategy" --seed=5 --visits=2000 --threads=1 --format=json \
      >"$dir/$n.json" 2>&1 || echo "exit $?" >>"$dir/$n.json"
  done
  # Today's tables, with their own bets among the classic ones.
  for table_strategy in "${table_strategies[@]}"; do
    local table=${table_strategy%%:*} strategy=${table_strategy#*:}
    for setting in "${settings[@]}"; do
      n=$((n + 1))
      # shellcheck disable=SC2086  # a setting is several words
      "$binary" --table="$table" --simulate="$strategy" $setting --threads=3 --format=csv \
        >"$dir/$n.csv" 2>&1 || echo "exit $?" >>"$dir/$n.csv"
    done
  done
  echo "$n runs" >&2
}

run "$old" "$work/old"
run "$new" "$work/new"
if diff -r "$work/old" "$work/new"; then
  echo "the same figures, every run (outputs in $work)"
else
  exit 1
fi
