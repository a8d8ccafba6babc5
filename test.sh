#!/usr/bin/env bash
# Checks that no library folder includes a later one, installs what is needed, builds the tests
# with the address and undefined-behaviour sanitizers and runs every test program once, shuffled,
# each on a virtual X display of its own (tools/run_test.sh), then the developer's unattended tasks
# over the sample game (tools/dev_checks.sh); then runs the thread tests and the
# audio library's tests under ThreadSanitizer. Prints the ten slowest test cases and how long
# installing, building and testing took. Arguments go to the sanitizer build's ctest (e.g. -R ui);
# RVL_TEST_ORDER=declared runs each program's tests in their declared order, RVL_TEST_SEED=N
# repeats one shuffle.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"

declare -A took=()
phases=(install build test)
for p in "${phases[@]}"; do took[$p]=0; done
started=$SECONDS
timed() {
  local phase=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  took[$phase]=$((took[$phase] + SECONDS - start))
  return "$status"
}
report() {
  local line="" p
  for p in "${phases[@]}"; do
    line+="$p $((took[$p] / 60))m$(printf '%02d' $((took[$p] % 60)))s, "
  done
  local total=$((SECONDS - started))
  if [ -n "$asan_dir" ]; then "$root/tools/slowest_tests.sh" "$asan_dir/Testing/Temporary/LastTest.log" >&2 || true; fi
  echo "test.sh: ${line}total $((total / 60))m$(printf '%02d' $((total % 60)))s" >&2
}
asan_dir=""
trap report EXIT

"$root/tools/check_layering.sh"
timed install "$root/tools/install_deps.sh"
build_flavour() { dir="$("$root/tools/build.sh" "$@" | tail -n 1)"; }
timed build build_flavour asan
asan_dir=$dir
export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
timed test ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "$@"
# The developer's data tests and soak of every room over the sample game the sanitizer build made.
timed test "$root/tools/dev_checks.sh" "$dir"
# The threaded core code, the audio library and the loading state's worker once more under
# ThreadSanitizer, from a small build of those programs alone; the loading state draws with the
# sample game's pictures drawn by the build above.
timed build build_flavour tsan --target test_core_threads test_platform_bass_threads test_app_loading_threads
timed test env RVL_SAMPLE_MEDIA="$asan_dir/sample_media" ctest --test-dir "$dir" -j "$(nproc)" \
  -R '^(core_threads|platform_bass_threads|app_loading_threads)$' --output-on-failure
