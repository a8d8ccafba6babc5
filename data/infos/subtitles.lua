-- The sample game's subtitles: the line under the tower's clip, by the clip's name, in seconds
-- of the clip.
Subtitles = {
  { Name = "tower_bells", Text = "The old bell still answers the wind.", Start = 0.2, End = 1.8 },
}
