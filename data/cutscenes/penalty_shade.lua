-- The click penalty's shade: dark smoke drifting in from the four corners of the cabinet scene's
-- play area while the rule darkens it, and fading away again; three seconds (90 frames of
-- 1/30 s), the penalty's length. The middle of the scene stays clear of the smoke. Positions are
-- the picture's centre in fractions of the 1366 x 768 screen.
VideoSettings = {
  NativeWidth = 1366,
  NativeHeight = 768,
}

local Wisp = "cutscenes/penalty_shade/wisp.png"

VideoObjects = {
  { Type = "sprite", Name = "wisp_top_left", ID = 1, Vis = "sprite", VisImage = Wisp,
    Timeline = {
      { Frame = 0, Image = Wisp, Pos = { 0.2, 0.08 }, Color = { 1, 1, 1, 0 } },
      { Frame = 15, Image = Wisp, Pos = { 0.215, 0.095 }, Color = { 1, 1, 1, 0.9 } },
      { Frame = 66, Image = Wisp, Pos = { 0.23, 0.11 }, Color = { 1, 1, 1, 0.9 } },
      { Frame = 89, Image = Wisp, Pos = { 0.23, 0.11 }, Color = { 1, 1, 1, 0 } },
    } },
  { Type = "sprite", Name = "wisp_top_right", ID = 2, Vis = "sprite", VisImage = Wisp,
    Timeline = {
      { Frame = 0, Image = Wisp, Pos = { 0.8, 0.08 }, Color = { 1, 1, 1, 0 } },
      { Frame = 15, Image = Wisp, Pos = { 0.785, 0.095 }, Color = { 1, 1, 1, 0.9 } },
      { Frame = 66, Image = Wisp, Pos = { 0.77, 0.11 }, Color = { 1, 1, 1, 0.9 } },
      { Frame = 89, Image = Wisp, Pos = { 0.77, 0.11 }, Color = { 1, 1, 1, 0 } },
    } },
  { Type = "sprite", Name = "wisp_low_left", ID = 3, Vis = "sprite", VisImage = Wisp,
    Timeline = {
      { Frame = 0, Image = Wisp, Pos = { 0.2, 0.66 }, Color = { 1, 1, 1, 0 } },
      { Frame = 15, Image = Wisp, Pos = { 0.215, 0.645 }, Color = { 1, 1, 1, 0.9 } },
      { Frame = 66, Image = Wisp, Pos = { 0.23, 0.63 }, Color = { 1, 1, 1, 0.9 } },
      { Frame = 89, Image = Wisp, Pos = { 0.23, 0.63 }, Color = { 1, 1, 1, 0 } },
    } },
  { Type = "sprite", Name = "wisp_low_right", ID = 4, Vis = "sprite", VisImage = Wisp,
    Timeline = {
      { Frame = 0, Image = Wisp, Pos = { 0.8, 0.66 }, Color = { 1, 1, 1, 0 } },
      { Frame = 15, Image = Wisp, Pos = { 0.785, 0.645 }, Color = { 1, 1, 1, 0.9 } },
      { Frame = 66, Image = Wisp, Pos = { 0.77, 0.63 }, Color = { 1, 1, 1, 0.9 } },
      { Frame = 89, Image = Wisp, Pos = { 0.77, 0.63 }, Color = { 1, 1, 1, 0 } },
    } },
}
