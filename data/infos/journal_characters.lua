-- The journal's characters: the steward and the tower's bell. Each row is one description; rows of
-- one CharName make one character, listed once its first description is unlocked by its keyword.
-- The images are sprite names: the journal shows the name with "b" for the selected portrait.
JournalCharacters = {
  { CharName = "CHAR_STEWARD", Image = "char_steward", Description = "CHAR_STEWARD_MET", Keyword = "hall_visits" },
  { CharName = "CHAR_STEWARD", Description = "CHAR_STEWARD_STORY", Keyword = "heard_bell_story" },
  { CharName = "CHAR_BELL", Image = "char_bell", Description = "CHAR_BELL_SEEN", Keyword = "tower_reached" },
  { CharName = "CHAR_BELL", Description = "CHAR_BELL_RUNG", Keyword = "bell_rung" },
}
