-- Embers rising from the rung bell: two groups bursting from spheres round the bell's mouth and
-- drifting up through the belfry, glowing orange and fading to red. Positions relative to the
-- middle of the 1366 x 768 screen, in fractions of it.
ParticleCutscene = {
  Settings = { Looping = 1, NativeWidth = 1366, NativeHeight = 768 },
  Particles = {
    { Name = "embers_left", MaxC = 30, Lifespan = { 1.2, 2.0 }, UniformSize = 0, SquareSize = 1, IsAdditive = 1,
      Rotating = 0, Source = { Type = "burst_sphere" },
      Timeline = {
        { Name = "Pos", Values = { { Frame = 0, Value = { -0.03, -0.14 } }, { Frame = 180, Value = { -0.05, -0.2 } } } },
        { Name = "Texture", Values = { { Frame = 0, Value = "effects/bell_ember.png" } } },
        { Name = "Size", Values = { { Frame = 0, Value = { 0.03, 0.02 } } } },
        { Name = "Direction", Values = { { Frame = 0, Value = -8 } } },
        { Name = "DirRandom", Values = { { Frame = 0, Value = 15 } } },
        { Name = "InitialForce", Values = { { Frame = 0, Value = 0.1 } } },
        { Name = "Gravity", Values = { { Frame = 0, Value = { 0, -0.03 } } } },
        { Name = "PartSize", Values = { { Frame = 0, Value = { 1, 0.3 } } } },
        { Name = "ColorStart", Values = { { Frame = 0, Value = { 1, 0.85, 0.4, 1 } }, { Frame = 120, Value = { 1, 0.7, 0.3, 1 } } } },
        { Name = "ColorMid", Values = { { Frame = 0, Value = { 1, 0.5, 0.15, 0.9 } } } },
        { Name = "ColorEnd", Values = { { Frame = 0, Value = { 0.6, 0.1, 0.05, 0 } } } },
      },
    },
    { Name = "embers_right", MaxC = 30, Lifespan = { 1.0, 1.8 }, UniformSize = 0, SquareSize = 1, IsAdditive = 1,
      Rotating = 0, Source = { Type = "burst_sphere" },
      Timeline = {
        { Name = "Pos", Values = { { Frame = 0, Value = { 0.03, -0.14 } }, { Frame = 180, Value = { 0.05, -0.2 } } } },
        { Name = "Texture", Values = { { Frame = 0, Value = "effects/bell_ember.png" } } },
        { Name = "Size", Values = { { Frame = 0, Value = { 0.03, 0.02 } } } },
        { Name = "Direction", Values = { { Frame = 0, Value = 8 } } },
        { Name = "DirRandom", Values = { { Frame = 0, Value = 15 } } },
        { Name = "InitialForce", Values = { { Frame = 0, Value = 0.09 } } },
        { Name = "Gravity", Values = { { Frame = 0, Value = { 0, -0.03 } } } },
        { Name = "PartSize", Values = { { Frame = 0, Value = { 0.8, 0.2 } } } },
        { Name = "ColorStart", Values = { { Frame = 0, Value = { 1, 0.9, 0.5, 1 } } } },
        { Name = "ColorMid", Values = { { Frame = 0, Value = { 1, 0.45, 0.1, 0.9 } }, { Frame = 120, Value = { 1, 0.6, 0.2, 0.9 } } } },
        { Name = "ColorEnd", Values = { { Frame = 0, Value = { 0.5, 0.08, 0.05, 0 } } } },
      },
    },
  },
}
