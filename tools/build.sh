#!/usr/bin/env bash
# Configures and builds one flavour of the tree: "release" (the game) or "asan" (the tests).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
flavour="${1:-release}"
shift || true

export CCACHE_BASEDIR="$root"
case "$flavour" in
  release) dir="$root/build"; opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan)    dir="$root/build-asan"; opts=(-DCMAKE_BUILD_TYPE=Debug -DRVL_SANITIZE=ON -DRVL_BUILD_BENCH=OFF) ;;
  tsan)    dir="$root/build-tsan"; opts=(-DCMAKE_BUILD_TYPE=Debug -DRVL_TSAN=ON -DRVL_BUILD_BENCH=OFF) ;;
  *) echo "unknown build flavour: $flavour" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$dir" -G Ninja "${opts[@]}" >/dev/null
cmake --build "$dir" "$@"
echo "$dir"
