#!/usr/bin/env bash
# Fails when a library folder includes a folder that comes later in the link order: a folder may
# include only itself and the folders before it in RVL_LIBRARIES (CMakeLists.txt). tests/, tools/,
# bench/ and fuzz/ are not libraries and may include anything. Catches "dir/x.h", <dir/x.h> and
# "../dir/x.h" alike, since the project root is a public include folder.
# Usage: tools/check_layering.sh [project root]. Prints one line per climbing include.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
order=$(sed -n 's/^set(RVL_LIBRARIES \(.*\))/\1/p' CMakeLists.txt)
if [ -z "$order" ]; then
  echo "check_layering: no RVL_LIBRARIES list in CMakeLists.txt" >&2
  exit 2
fi
declare -A rank
i=0
for lib in $order; do rank[$lib]=$i; i=$((i + 1)); done
status=0
for lib in $order; do
  [ -d "$lib" ] || continue
  while IFS=: read -r file line text; do
    used=$(printf '%s' "$text" | sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\.\/)*([a-z0-9_]+)\/.*/\2/')
    [ -n "${rank[$used]+x}" ] || continue
    if [ "${rank[$used]}" -gt "${rank[$lib]}" ]; then
      echo "$file:$line: $lib/ includes $used/, which links after it"
      status=1
    fi
  done < <(grep -rnE --include='*.h' --include='*.cpp' --include='*.c' \
             '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\./)*[a-z0-9_]+/' "$lib" || true)
done
exit "$status"
