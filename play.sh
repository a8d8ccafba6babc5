#!/usr/bin/env bash
# Installs what is needed, builds the game and its sample content (no tests, no benchmarks) and
# runs it.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/tools/install_deps.sh"
dir="$("$root/tools/build.sh" release --target morrowfane2 sample_game | tail -n 1)"
cd "$dir/game" && exec "$dir/morrowfane2" "$@"
