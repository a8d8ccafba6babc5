#!/usr/bin/env bash
# The CI step over bad input (ctest runs it): a line of the accepted list that is no finding fails
# the step before the game runs, and the data tests over a sample without the study's room file
# fail it naming the room that cannot load. Usage: tools/dev_checks_test.sh <build folder>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: tools/dev_checks_test.sh <build folder>}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
expect() {
  local what=$1 text=$2 output=$3
  if ! grep -qF -- "$text" "$output"; then
    echo "dev_checks_test.sh: $what: no line \"$text\"" >&2
    cat "$output" >&2
    failed=1
  fi
}

{ cat "$root/tests/game/dev_checks_accepted.txt"; echo "Item key in the room hall"; } >"$work/damaged.txt"
if RVL_DEV_CHECKS_ACCEPTED="$work/damaged.txt" "$root/tools/dev_checks.sh" "$build" 2>"$work/damaged.out"; then
  echo "dev_checks_test.sh: a damaged accepted list passed" >&2
  failed=1
fi
expect "damaged list" "dev_checks.sh: not a finding: Item key in the room hall" "$work/damaged.out"

cp -r "$root/data" "$work/data"
rm "$work/data/rooms/study.lua"
if RVL_SAMPLE_DATA="$work/data" "$root/tools/dev_checks.sh" "$build" 2>"$work/study.out"; then
  echo "dev_checks_test.sh: the sample without the study's room file passed" >&2
  failed=1
fi
expect "no study" "dev_checks.sh: new finding: data: ERROR: MISSING ROOMS (UNUSED?): Cannot load rooms/study.lua for room study" "$work/study.out"
exit "$failed"
