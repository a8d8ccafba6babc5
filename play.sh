#!/usr/bin/env bash
# Installs what is needed, builds the game and runs it.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/tools/install_deps.sh"
dir="$("$root/tools/build.sh" release | tail -n 1)"
if [ -x "$dir/morrowfane2" ]; then
  cd "$dir/game" && exec "$dir/morrowfane2" "$@"
fi
echo "The game program is not part of the build yet. Built so far:"
find "$dir" -maxdepth 1 -type f -executable -printf '  %f\n' | sort
