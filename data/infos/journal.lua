-- The sample game's journal: the letter found in the study, and the flower pressed in its ledger.
Journal = {
  { ID = "letter", Group = "story", Title = "JOURNAL_LETTER_TITLE", Body = "JOURNAL_LETTER_BODY" },
  -- The pressed flower found in the study's ledger.
  { ID = "flower", Group = "story", Title = "JOURNAL_FLOWER_TITLE", Body = "JOURNAL_FLOWER_BODY" },
}
