#!/usr/bin/env bash
# Plants one climbing include of each form the layering check knows (quoted, angle brackets, a
# "../" path) in a small copy of a tree, beside includes that are allowed, and expects exactly
# those three reported and a failing status; the same tree without them passes silently.
# Usage: check_layering_test.sh <path to tools/check_layering.sh>
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail() { echo "check_layering_test: $*" >&2; exit 1; }

mkdir -p "$tree/core" "$tree/ui" "$tree/hom"
echo 'set(RVL_LIBRARIES core ui hom)' >"$tree/CMakeLists.txt"
printf '#include "core/base.h"\n#include <string>\n' >"$tree/ui/widget.h"
printf '#include "ui/widget.h"\n#include "../core/base.h"\n' >"$tree/hom/room.cpp"
echo '// nothing above it' >"$tree/core/base.h"

out=$("$check" "$tree") || fail "a tree that keeps its order failed: $out"
[ -z "$out" ] || fail "a tree that keeps its order printed: $out"

printf '#include "hom/room.h"\n' >"$tree/core/quoted.h"
printf '  #  include <ui/widget.h>\n' >"$tree/core/angled.cpp"
printf '#include "../hom/room.h"\n' >"$tree/ui/dotted.c"
status=0
out=$("$check" "$tree") || status=$?
[ "$status" -eq 1 ] || fail "expected status 1 for climbing includes, got $status"
expected='core/angled.cpp:1: core/ includes ui/, which links after it
core/quoted.h:1: core/ includes hom/, which links after it
ui/dotted.c:1: ui/ includes hom/, which links after it'
[ "$(printf '%s\n' "$out" | sort)" = "$expected" ] || fail "reported:
$out
expected:
$expected"
echo "check_layering_test: 3 planted includes reported, a clean tree passes"
