-- The sample game's video stories: chapter two opens with the bell's night, the cutscene video
-- "cutscenes/bell_night.lua" told by a narrator whose two lines are the page's subtitle group.
-- The page fades in and out over half a second and ends the story by itself once its video and
-- narration are over.
VideoStoryboard = {
  { Name = "bell_night", Video = "bell_night", Text = "bell_night", Voiceover = "bell_night",
    FadeIn = 0.5, FadeOut = 0.5, AutoAdvance = true, UIPanel = "story" },
  -- The game's end: the manor at dawn, "cutscenes/sample_end.lua", with its two lines.
  { Name = "sample_end", Video = "sample_end", Text = "sample_end", FadeIn = 0.5, FadeOut = 0.5, AutoAdvance = true,
    UIPanel = "story" },
}
