#pragma once

// The body of "infos/water.lua" the water tests read: the fallback entry, a named pond, an
// entry whose colours lie outside 0..1, one whose grid is too small to ripple, one with random
// ripples and one whose intervals switch them off.
inline constexpr const char* kWaterTableText = R"({
  {Name = "old_style", Surface = "old.png"},
  {Name = "pond", Surface = "pond.png", ColorR = 0.2, ColorG = 0.4, ColorB = 1.0, WaveTime = 0.5,
   WavePowerPressed = 80, WavePowerIdle = 5, Width = 40, Height = "tall"},
  {Name = "loud", ColorR = 1.5, ColorG = -0.2, ColorB = 0.5},
  {Name = "tiny", Surface = "pond.png", Width = 2, Height = 2},
  {Name = "rain", Surface = "pond.png", RandomWave = true, IntervalMin = 2, IntervalMax = 5},
  {Name = "dry", RandomWave = true, IntervalMin = -1, IntervalMax = -2},
  {Surface = "nameless.png"},
})";
