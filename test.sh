#!/usr/bin/env bash
# Checks that no library folder includes a later one, installs what is needed, builds the tests
# with the address and undefined-behaviour sanitizers and runs every test under a virtual X
# display; then runs the thread tests and the audio library's tests under ThreadSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/tools/check_layering.sh"
"$root/tools/install_deps.sh"
dir="$("$root/tools/build.sh" asan | tail -n 1)"
export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
cd "$dir"
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure -j "$(nproc)" "$@"
# The threaded core code, the audio library and the loading state's worker once more under
# ThreadSanitizer, from a small build of those programs alone; the loading state draws on a
# virtual display with the sample game's pictures drawn by the build above.
tsan_dir="$("$root/tools/build.sh" tsan --target test_core_threads test_platform_bass_threads \
  test_app_loading_threads | tail -n 1)"
RVL_SAMPLE_MEDIA="$dir/sample_media" xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --test-dir "$tsan_dir" -R '^(core_threads|platform_bass_threads|app_loading_threads)$' --output-on-failure
