#pragma once
// One frame of the renderer around a benchmark's work: clearing, ending and presenting the
// scene are not timed, only the work between.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "graphics/dx9/dx9_graphics.h"
#include "platform/d3d9/d3d9_types.h"

template <typename Work>
void TimedFrame(benchmark::State& state, Dx9Graphics& graphics, uint32_t clearColour, Work work) {
  state.PauseTiming();
  graphics.BeginScene();
  graphics.Clear(clearColour, 1.0f, 0, D3DCLEAR_TARGET, false, false);
  state.ResumeTiming();
  work();
  state.PauseTiming();
  graphics.EndScene();
  graphics.Present();
  state.ResumeTiming();
}
