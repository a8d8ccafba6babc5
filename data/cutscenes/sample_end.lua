-- The game's end clip, a cutscene video of eight seconds (240 frames of 1/30 s): the manor at
-- dawn brightening from the dark, the tower's bell hanging still in the belfry, and the title
-- fading in over the sky from frame 150 to frame 210. Positions are the pictures' centres in
-- fractions of the 1366 x 768 screen.
VideoSettings = {
  NativeWidth = 1366,
  NativeHeight = 768,
}

local Dawn = "cutscenes/sample_end/manor_dawn.png"
local Title = "ui_img/logo.png"

VideoObjects = {
  { Type = "sprite", Name = "manor", ID = 1, Vis = "sprite", VisImage = Dawn,
    Timeline = {
      { Frame = 0, Image = Dawn, Pos = { 0.5, 0.5 }, Color = { 0.3, 0.3, 0.4, 1 } },
      { Frame = 120, Image = Dawn, Pos = { 0.5, 0.5 }, Color = { 1, 1, 1, 1 } },
      { Frame = 239, Image = Dawn, Pos = { 0.5, 0.5 }, Color = { 1, 1, 1, 1 } },
    } },
  { Type = "sprite", Name = "title", ID = 2, Vis = "sprite", VisImage = Title,
    Timeline = {
      { Frame = 0, Image = Title, Pos = { 0.64, 0.3 }, Color = { 1, 1, 1, 0 } },
      { Frame = 150, Image = Title, Pos = { 0.64, 0.3 }, Color = { 1, 1, 1, 0 } },
      { Frame = 210, Image = Title, Pos = { 0.64, 0.3 }, Color = { 1, 1, 1, 1 } },
      { Frame = 239, Image = Title, Pos = { 0.64, 0.3 }, Color = { 1, 1, 1, 1 } },
    } },
}
