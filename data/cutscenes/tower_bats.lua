-- Two bats startled by the bell, leaving the belfry one after the other: the first out to the
-- upper right soon after the scene begins, the second out to the upper left a little later.
-- Positions in pixels of the 1366 x 768 screen (the bat's top-left corner).
Cutscene = {
  Music = "",
  Waypoints = "",
  NextCutscene = "",
  Actors = { "first_bat", "second_bat" },
}

first_bat = {
  Type = "decal",
  FromData = "effects/bell_bat.png",
  Frames = {
    { DelayTime = 0.8, From = { 640, 200 }, To = { 1420, 40 }, Duration = 1.2, TriggerAudio = "bat_flutter",
      ToDelete = true },
  },
}

second_bat = {
  Type = "decal",
  FromData = "effects/bell_bat.png",
  Frames = {
    { DelayTime = 1.4, From = { 660, 240 }, To = { -120, 60 }, Duration = 1.2, TriggerAudio = "bat_flutter",
      Flip = true, ToDelete = true },
  },
}
