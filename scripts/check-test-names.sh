#!/usr/bin/env bash
# Fails when a parameterised case of these test programs is listed by the
# bytes of its object rather than in words: such a list changes from run to
# run and a failure does not say which case failed. A PrintTo for the case
# type (tests/support/case_names.h) gives the words.
set -euo pipefail
status=0
for program in "$@"; do
  unnamed=$("$program" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /byte object/ { print suite }' | sort -u)
  if [ -n "$unnamed" ]; then
    echo "$(basename "$program"): cases listed as bytes in:"
    printf '  %s\n' $unnamed
    status=1
  fi
done
exit $status
