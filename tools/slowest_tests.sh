#!/usr/bin/env bash
# Prints the ten slowest test cases of a CTest run from its log (the build folder's
# Testing/Temporary/LastTest.log), so that a slow new test shows in the change that adds it.
set -euo pipefail
log="${1:?usage: slowest_tests.sh LastTest.log}"
[ -f "$log" ] || { echo "slowest_tests: no test log at $log" >&2; exit 0; }
echo "The ten slowest tests:"
grep -aE '^\[ +(OK|FAILED) +\] [^ ]+ \([0-9]+ ms\)$' "$log" |
  sed -E 's/^\[ +(OK|FAILED) +\] ([^ ]+) \(([0-9]+) ms\)$/\3 \2/' |
  sort -rn | head -n 10 |
  awk '{ printf "  %7.1f s  %s\n", $1 / 1000, $2 }'
