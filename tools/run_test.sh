#!/usr/bin/env bash
# Runs one test program as ctest does: on a virtual X display of its own, so that programs run side
# by side without taking each other's window focus or pointer, and shuffled with a printed seed.
# Usage: tools/run_test.sh <test program> [gtest arguments].
# RVL_TEST_ORDER=declared runs the tests in their declared order, to hunt a fault that depends on
# the order; RVL_TEST_SEED=N repeats the shuffle a failed run printed.
set -uo pipefail
program=$1
shift
args=("$@")
if [ "${RVL_TEST_ORDER:-shuffled}" != declared ]; then
  # gtest takes seeds 1..99999 (0 would pick one from the clock, unprinted here).
  seed=${RVL_TEST_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}
  args+=(--gtest_shuffle "--gtest_random_seed=$seed")
  echo "run_test: shuffled with seed $seed (RVL_TEST_SEED=$seed repeats this order)"
fi

# Xvfb picks a free display itself and writes its number once it accepts clients, so that
# programs started side by side never race for one. Two servers starting at the same moment can
# still both try one number, and the loser exits: it is started again, up to three times.
ready=$(mktemp)
xvfb=
stop_display() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -f "$ready"
}
trap stop_display EXIT
for _ in 1 2 3; do
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 400); do
    [ -s "$ready" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$ready" ] && break
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  xvfb=
done
if [ ! -s "$ready" ]; then
  echo "run_test: the virtual display did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$ready")"

"$program" "${args[@]}"
status=$?
if [ "$status" -ne 0 ] && [ -n "${seed:-}" ]; then
  echo "run_test: failed; the same order again: RVL_TEST_SEED=$seed tools/run_test.sh $program," \
       "or $program --gtest_shuffle --gtest_random_seed=$seed"
fi
exit "$status"
