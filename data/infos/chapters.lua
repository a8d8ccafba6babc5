-- The sample game's chapters: the first in the hall and the study, the second begun by the
-- tower's bell (START_CHAPTER), which leads back to the study; once its card has faded out, the
-- second chapter is marked as told.
Chapters = {
  { Name = "ch1", Desc = "CHAPTER_1", Room = "hall", Goal = "find_letter" },
  { Name = "ch2", Desc = "CHAPTER_2", Room = "study", Goal = "ring_bell", Actions = "SET_KEYWORD[bell_rung]",
    OnEndActions = "SET_KEYWORD[ch2_card_seen]" },
}
