#!/usr/bin/env bash
# Configures and builds one flavour of the tree: "release" (the game), "asan" (the tests) or
# "tsan"; the "asan" flavour also builds the fuzz targets as replayers of their seeds. Prints the
# build folder on the last line of standard output.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
flavour="${1:-release}"
shift || true

export CCACHE_BASEDIR="$root"
# Debug builds would otherwise key the cache on the build folder, so that no two checkouts share it.
export CCACHE_NOHASHDIR=1
case "$flavour" in
  release) dir="$root/build"; opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan)    dir="$root/build-asan"; opts=(-DCMAKE_BUILD_TYPE=Debug -DRVL_SANITIZE=ON -DRVL_BUILD_BENCH=OFF -DRVL_FUZZ_REPLAY=ON) ;;
  tsan)    dir="$root/build-tsan"; opts=(-DCMAKE_BUILD_TYPE=Debug -DRVL_TSAN=ON -DRVL_BUILD_BENCH=OFF) ;;
  *) echo "unknown build flavour: $flavour" >&2; exit 2 ;;
esac
echo "Building $flavour in $dir" >&2
cmake -S "$root" -B "$dir" -G Ninja "${opts[@]}" >/dev/null
# The build's progress goes to standard error, so that callers capturing the folder name on
# standard output still show it while the tree builds.
cmake --build "$dir" "$@" >&2
echo "$dir"
