#!/usr/bin/env bash
# Installs what is needed, builds the game and runs it.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/tools/install_deps.sh"
dir="$("$root/tools/build.sh" release | tail -n 1)"
cd "$dir/game" && exec "$dir/morrowfane2" "$@"
