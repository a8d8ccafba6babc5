-- The sample game's story summaries: the story of the letter, shown when it is skipped.
StorySummary = {
  { Name = "letter_story", Title = "STORY_LETTER_TITLE", Text = "STORY_LETTER_TEXT" },
}
