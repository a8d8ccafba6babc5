-- Chapter two's opening clip, a cutscene video of six seconds (180 frames of 1/30 s): the manor
-- under snow at night, the camera panning slowly across it from the tower to the study wing,
-- and the study's window lighting up as the pan ends. Positions are the pictures' centres in
-- fractions of the 1366 x 768 screen. The manor's picture (1600 x 900) is larger than the
-- screen, so it fills it all along the pan; the lit window rides on it at its place in the
-- picture, (1000, 380), dark until frame 110 and fully lit at frame 135. Every keyframe names
-- its object's picture: a keyframe's "Image" is what the object shows from it on.
VideoSettings = {
  NativeWidth = 1366,
  NativeHeight = 768,
}

local Manor = "cutscenes/bell_night/manor_night.png"
local Lit = "cutscenes/bell_night/study_window_lit.png"

VideoObjects = {
  { Type = "sprite", Name = "manor", ID = 1, Vis = "sprite", VisImage = Manor,
    Timeline = {
      { Frame = 0, Image = Manor, Pos = { 0.58, 0.57 } },
      { Frame = 179, Image = Manor, Pos = { 0.42, 0.43 } },
    } },
  { Type = "sprite", Name = "study_window", ID = 2, Vis = "sprite",
    VisImage = Lit,
    Timeline = {
      { Frame = 0, Image = Lit, Pos = { 0.7264, 0.4789 }, Color = { 1, 1, 1, 0 } },
      { Frame = 110, Image = Lit, Pos = { 0.6281, 0.3928 }, Color = { 1, 1, 1, 0 } },
      { Frame = 135, Image = Lit, Pos = { 0.6057, 0.3733 }, Color = { 1, 1, 1, 1 } },
      { Frame = 179, Image = Lit, Pos = { 0.5664, 0.3389 }, Color = { 1, 1, 1, 1 } },
    } },
}
