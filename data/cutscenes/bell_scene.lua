-- The bell scene, played over the tower when its bell is rung: the night sky, the moon fading in
-- behind the tower, the bell swinging in its belfry for three strokes, each stroke tolling and
-- striking sparks off the lip, a warm glow behind the bell cut to the belfry's arch by the mask.
-- 30 frames a second, positions and sizes in fractions of the 1366 x 768 screen; the sky's last
-- keyframe runs the actions that close the scene and begin the second chapter.
VideoSettings = {
  Looping = 0,
  CanSkip = 1,
  DisableMask = 0,
  NativeWidth = 1366,
  NativeHeight = 768,
  TotalMin = { 0, 0 },
  TotalMax = { 1, 1 },
  -- The glow's picture around the arch (540..830 x 70..360 pixels).
  MaskMin = { 0.3953, 0.0911 },
  MaskMax = { 0.6076, 0.4688 },
  AbsoluteRes = 0,
}

VideoObjects = {
  { Type = "sprite", Name = "sky", ID = 0, Pos = { 0.5, 0.5 }, Size = { 1, 1 }, CanClick = 1, CanMask = 0,
    Vis = "sprite", VisImage = "effects/bell_sky.png", Mask = 0, UseSpline = 0,
    Timeline = {
      { Frame = 0, Pos = { 0.5, 0.5 }, Image = "effects/bell_sky.png" },
      { Frame = 180, Pos = { 0.5, 0.5 }, Image = "effects/bell_sky.png", TriggerEvent = "bell_scene_end" },
    },
  },
  { Type = "sprite", Name = "moon", ID = 1, Pos = { 0.7980, 0.1693 }, Size = { 0.1171, 0.2083 }, CanMask = 0,
    Vis = "sprite", VisImage = "effects/bell_moon.png", Mask = 0, UseSpline = 0,
    Timeline = {
      { Frame = 0, Pos = { 0.7980, 0.1693 }, Color = { 1, 1, 1, 0 }, Image = "effects/bell_moon.png" },
      { Frame = 90, Pos = { 0.7980, 0.1693 }, Color = { 1, 1, 1, 1 }, Image = "effects/bell_moon.png" },
      { Frame = 180, Pos = { 0.7980, 0.1693 }, Color = { 1, 1, 1, 1 }, Image = "effects/bell_moon.png" },
    },
  },
  { Type = "sprite", Name = "tower", ID = 2, Pos = { 0.5, 0.5 }, Size = { 1, 1 }, CanMask = 0,
    Vis = "sprite", VisImage = "effects/bell_tower.png", Mask = 0, UseSpline = 0,
    Timeline = {
      { Frame = 0, Pos = { 0.5, 0.5 }, Image = "effects/bell_tower.png" },
      { Frame = 180, Pos = { 0.5, 0.5 }, Image = "effects/bell_tower.png" },
    },
  },
  -- Drawn into the mask's target only, so that it shows through the arch alone.
  { Type = "sprite", Name = "glow", ID = 3, Pos = { 0.5007, 0.2799 }, Size = { 0.2401, 0.4297 }, CanMask = 1,
    Vis = "sprite", VisImage = "effects/bell_glow.png", Mask = 0, UseSpline = 0,
    Timeline = {
      { Frame = 0, Pos = { 0.5007, 0.2799 }, Image = "effects/bell_glow.png" },
      { Frame = 180, Pos = { 0.5007, 0.2799 }, Image = "effects/bell_glow.png" },
    },
  },
  { Type = "sprite", Name = "arch_mask", ID = 4, Pos = { 0.5007, 0.2799 }, Size = { 0.2401, 0.4297 }, CanMask = 0,
    Vis = "sprite", VisImage = "effects/bell_arch_mask.png", Mask = 1, UseSpline = 0,
    Timeline = {
      { Frame = 0, Pos = { 0.5007, 0.2799 }, Image = "effects/bell_arch_mask.png" },
      { Frame = 180, Pos = { 0.5007, 0.2799 }, Image = "effects/bell_arch_mask.png" },
    },
  },
  -- The bell's picture turns about its centre, the top of the yoke: three swings out to the
  -- right, each ending in a stroke.
  { Type = "sprite", Name = "bell", ID = 5, Pos = { 0.5007, 0.1536 }, Size = { 0.0937, 0.4167 }, CanMask = 0,
    Vis = "sprite", VisImage = "effects/bell_swing.png", Mask = 0, UseSpline = 0,
    Timeline = {
      { Frame = 0, Pos = { 0.5007, 0.1536 }, Rotation = 0, Image = "effects/bell_swing.png" },
      { Frame = 20, Pos = { 0.5007, 0.1536 }, Rotation = -14, Image = "effects/bell_swing.png" },
      { Frame = 40, Pos = { 0.5007, 0.1536 }, Rotation = 14, Image = "effects/bell_swing.png", TriggerSound = "bell_toll" },
      { Frame = 62, Pos = { 0.5007, 0.1536 }, Rotation = -14, Image = "effects/bell_swing.png" },
      { Frame = 84, Pos = { 0.5007, 0.1536 }, Rotation = 14, Image = "effects/bell_swing.png", TriggerSound = "bell_toll" },
      { Frame = 106, Pos = { 0.5007, 0.1536 }, Rotation = -14, Image = "effects/bell_swing.png" },
      { Frame = 128, Pos = { 0.5007, 0.1536 }, Rotation = 14, Image = "effects/bell_swing.png", TriggerSound = "bell_toll" },
      { Frame = 150, Pos = { 0.5007, 0.1536 }, Rotation = -6, Image = "effects/bell_swing.png" },
      { Frame = 170, Pos = { 0.5007, 0.1536 }, Rotation = 0, Image = "effects/bell_swing.png" },
    },
  },
  -- Sparks struck off the lip, shown for a third of a second at each stroke.
  { Type = "partsys", Name = "sparks", ID = 6, Pos = { 0.5007, 0.3464 }, Size = { 0.14, 0.04 }, CanMask = 0,
    Vis = "p2d", VisImage = "effects/bell_sparks.p2d", Mask = 0, UseSpline = 0,
    Timeline = {
      { Frame = 0, Pos = { 0.5007, 0.3464 }, IsVisible = 0, Image = "effects/bell_sparks.p2d" },
      { Frame = 40, Pos = { 0.5007, 0.3464 }, IsVisible = 1, Image = "effects/bell_sparks.p2d" },
      { Frame = 50, Pos = { 0.5007, 0.3464 }, IsVisible = 0, Image = "effects/bell_sparks.p2d" },
      { Frame = 84, Pos = { 0.5007, 0.3464 }, IsVisible = 1, Image = "effects/bell_sparks.p2d" },
      { Frame = 94, Pos = { 0.5007, 0.3464 }, IsVisible = 0, Image = "effects/bell_sparks.p2d" },
      { Frame = 128, Pos = { 0.5007, 0.3464 }, IsVisible = 1, Image = "effects/bell_sparks.p2d" },
      { Frame = 138, Pos = { 0.5007, 0.3464 }, IsVisible = 0, Image = "effects/bell_sparks.p2d" },
      { Frame = 180, Pos = { 0.5007, 0.3464 }, IsVisible = 0, Image = "effects/bell_sparks.p2d" },
    },
  },
}
