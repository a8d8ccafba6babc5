-- The sample game's journal: the letter found in the study.
Journal = {
  { ID = "letter", Group = "story", Title = "JOURNAL_LETTER_TITLE", Body = "JOURNAL_LETTER_BODY" },
}
