#!/usr/bin/env bash
# The developer's unattended tasks over the sample game, as CI runs them after the sanitizer
# build's tests: the data tests, whose findings must be the accepted list exactly, then the soak
# of every room. Usage: tools/dev_checks.sh <build folder>. RVL_SAMPLE_DATA, RVL_SAMPLE_MEDIA and
# RVL_DEV_CHECKS_ACCEPTED put other data, media or accepted findings in place of the sample's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: tools/dev_checks.sh <build folder>}" && pwd)"
data="${RVL_SAMPLE_DATA:-$root/data}"
media="${RVL_SAMPLE_MEDIA:-$build/sample_media}"
accepted="${RVL_DEV_CHECKS_ACCEPTED:-$root/tests/game/dev_checks_accepted.txt}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The developers' game folder: the build's without its archives, the loose data and media in
# their place (the asset check reads the disk). The collector's edition's files below "ce/" also
# lie at the top, at the paths the edition's archive gives them.
game="$work/game"
cp -r "$build/game" "$game"
rm -f "$game/mf.arc" "$game/ce_mf.arc"
for tree in "$data" "$media"; do
  cp -r "$tree/." "$game/"
  if [ -d "$tree/ce" ]; then cp -r "$tree/ce/." "$game/"; fi
done
export XDG_DATA_HOME="$work/user"
user="$XDG_DATA_HOME/Kestrix/Morrowfane2_VeilOfEmbersCE"

# Runs the program on one task; prints the task's verdict and how long it took. The program's
# warnings go to a file of their own, shown with the logs on failure.
run_task() {
  local task=$1 start=$SECONDS status=0
  (cd "$game" && SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 RVL_QUIET_MESSAGE_BOXES=1 \
    ASAN_OPTIONS=detect_leaks=0 timeout 900 xvfb-run -a "$build/morrowfane2" -size 800 600 -developer \
    -devtask "$task") >/dev/null 2>"$work/terminal.txt" || status=$?
  grep -h "^Developer task" "$work/terminal.txt" >&2 || true
  echo "dev_checks.sh: $task took $((SECONDS - start))s (status $status)" >&2
  return "$status"
}
show_logs() {
  local file
  for file in "$work/terminal.txt" "$user/morrowfane2.log" "$user/test_room.log"; do
    [ -f "$file" ] || continue
    echo "---- the last lines of $file" >&2
    tail -n 40 "$file" >&2
  done
}

# The accepted findings: comment and blank lines aside, every line must read as a finding.
known='^(data|assets|keywords): '
if grep -v -E '^[[:space:]]*(#|$)' "$accepted" | grep -v -E "$known" >"$work/damaged"; then
  sed 's/^/dev_checks.sh: not a finding: /' "$work/damaged" >&2
  exit 1
fi
{ grep -E "$known" "$accepted" || true; } | LC_ALL=C sort >"$work/accepted"

if ! run_task datatest || [ ! -f "$user/dev_checks.txt" ]; then
  show_logs
  exit 1
fi
LC_ALL=C sort "$user/dev_checks.txt" >"$work/found"
if ! cmp -s "$work/found" "$work/accepted"; then
  LC_ALL=C comm -23 "$work/found" "$work/accepted" | sed 's/^/dev_checks.sh: new finding: /' >&2
  LC_ALL=C comm -13 "$work/found" "$work/accepted" | sed 's/^/dev_checks.sh: accepted but no longer found: /' >&2
  exit 1
fi

if ! run_task soak; then
  show_logs
  exit 1
fi
