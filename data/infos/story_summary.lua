-- The sample game's story summaries: the story of the letter, shown when it is skipped.
StorySummary = {
  { Name = "letter_story", Image = "rooms/hall_portrait.png", Title = "STORY_LETTER_TITLE",
    Text = "STORY_LETTER_TEXT" },
}
