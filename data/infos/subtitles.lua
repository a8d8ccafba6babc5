-- The sample game's subtitles: the line under the tower's clip, by the clip's name, in seconds
-- of the clip; the steward's three spoken lines, each the group a dialog scene's
-- bubble names, in seconds of his voice line; and the narration of chapter two's opening page,
-- in seconds of its video, which starts once the page has faded in (half a second into the
-- narration). The page's text frame shows for the whole page, so its lines follow one another
-- without a gap and the last holds past the video's six seconds, through the page's fade-out:
-- the frame never shows empty.
Subtitles = {
  { Name = "tower_bells", Text = "The old bell still answers the wind.", Start = 0.2, End = 1.8 },
  { Name = "steward_hello", Text = "Good evening. The master is away, but the manor is yours to wander.",
    Start = 0, End = 4.8 },
  { Name = "steward_bell",
    Text = "That bell has not rung since the master left. Ring it, and the house will remember.",
    Start = 0, End = 5.7 },
  { Name = "steward_bye", Text = "Mind the stairs to the tower. Good night.", Start = 0, End = 3.2 },
  { Name = "bell_night", Text = "Snow lay on the manor as the last stroke faded.", Start = 0, End = 2.7 },
  { Name = "bell_night", Text = "Then, in the study, a window lit up.", Start = 2.7, End = 6.5 },
  { Name = "sample_end", Text = "Dawn came, and the bell hung still.", Start = 0, End = 4 },
  { Name = "sample_end", Text = "Morrowfane slept at last.", Start = 4, End = 8 },
}
