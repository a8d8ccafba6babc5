-- The hall's steward: an old servant in a dark coat, drawn in layers by the generator (pictures
-- "character/steward_*.png"). Offsets are pixels from his top-left corner; he is 100 x 280.
-- A plain picture holds for one frame, so a layer shows a picture for longer by listing it
-- again: the eyes stay open for two seconds and close for a tenth of one. His mouth is closed
-- while he stands and follows his voice while he talks (four frames, closed to widest). He has
-- no talking set of his own: a dialog plays its scene's animation with "_talk" after it while
-- he speaks, so he goes on pointing up to the tower while he tells of the bell. A click on him
-- while he stands in the hall asks him to talk. His two idle animations lead into each other, so
-- that one ending never leaves a frame with no animation to draw him with.
local function Repeat(picture, count, frames)
  frames = frames or {}
  for i = 1, count do
    frames[#frames + 1] = picture
  end
  return frames
end

local Body = { Frames = "character/steward_body.png", Offset = { 0, 96 } }
local PointingBody = { Frames = "character/steward_body_point.png", Offset = { 0, 96 } }
local Head = { Frames = "character/steward_head.png", Offset = { 18, 0 } }
local OpenEyes = { Frames = Repeat("character/steward_eyes_open.png", 120), Offset = { 32, 38 } }
local BlinkingEyes = {
  Frames = Repeat("character/steward_eyes_closed.png", 6, Repeat("character/steward_eyes_open.png", 90)),
  Offset = { 32, 38 },
}
local ClosedMouth = { Frames = "character/steward_mouth0.png", Offset = { 38, 62 } }
local TalkingMouth = {
  LipSync = true,
  Offset = { 38, 62 },
  Frames = { "character/steward_mouth0.png", "character/steward_mouth1.png", "character/steward_mouth2.png",
             "character/steward_mouth3.png" },
}
local Ask = "START_DIALOG_HIDE[steward_greeting]"

Character = {
  Pos = { 0, 0 },
  AnimSets = { "Idle" },
  Idle = { "idle", "idle_blink" },
  Animations = { "idle", "idle_blink", "idle_talk", "point", "point_talk" },
}

idle = { OnClick = Ask, NextAnim = "idle_blink", Layers = { Body, Head, OpenEyes, ClosedMouth } }
idle_blink = { OnClick = Ask, NextAnim = "idle", Layers = { Body, Head, BlinkingEyes, ClosedMouth } }
idle_talk = { Layers = { Body, Head, OpenEyes, TalkingMouth } }
point = { NextAnim = "idle", Layers = { PointingBody, Head, OpenEyes, ClosedMouth } }
point_talk = { Layers = { PointingBody, Head, OpenEyes, TalkingMouth } }
