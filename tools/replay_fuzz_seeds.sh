#!/usr/bin/env bash
# Replays every fuzz target's seed corpus once, from a build with RVL_FUZZ_REPLAY (the targets
# lie beside the seed maker): the seed maker writes a fresh corpus per target, and each target
# must read every seed of its own folder without a fault.
#   tools/replay_fuzz_seeds.sh <make_fuzz_seeds program> <scratch folder> <target>...
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
maker=$1
scratch=$2
shift 2
bin="$(dirname "$maker")"
mkdir -p "$scratch"
seeds="$(mktemp -d "$scratch/fuzz_seeds.XXXXXX")"
trap 'rm -rf "$seeds"' EXIT
"$maker" "$seeds" "$root" >/dev/null || { echo "replay_fuzz_seeds: the seed maker failed" >&2; exit 1; }
passed=0
failed=0
for target in "$@"; do
  if [ ! -d "$seeds/$target" ]; then
    echo "replay_fuzz_seeds: no seeds for $target" >&2
    failed=$((failed + 1))
    continue
  fi
  if "$bin/$target" "$seeds/$target"; then
    passed=$((passed + 1))
  else
    echo "replay_fuzz_seeds: $target failed on its seeds" >&2
    failed=$((failed + 1))
  fi
done
echo "fuzz replay: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
