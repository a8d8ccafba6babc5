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
dirs=()
for lib in $order; do [ -d "$lib" ] && dirs+=("$lib"); done
[ ${#dirs[@]} -eq 0 ] && exit 0
# One grep over every library and one awk to rank what each line includes: a process per line
# took minutes on a small machine.
{ grep -rnE --include='*.h' --include='*.cpp' --include='*.c' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\./)*[a-z0-9_]+/' "${dirs[@]}" || true; } |
  awk -v order="$order" '
    BEGIN { n = split(order, libs, " "); for (i = 1; i <= n; i++) rank[libs[i]] = i }
    {
      split($0, parts, ":")
      file = parts[1]; line = parts[2]
      text = substr($0, length(file) + length(line) + 3)
      lib = file; sub(/\/.*/, "", lib)
      used = text
      sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\.\/)*/, "", used)
      sub(/\/.*/, "", used)
      if ((used in rank) && rank[used] > rank[lib]) {
        print file ":" line ": " lib "/ includes " used "/, which links after it"
        status = 1
      }
    }
    END { exit status }'
