-- The sample game's chapters: the first in the hall and the study, recorded as current when play
-- begins, the second begun by the tower's bell (START_CHAPTER), which leads back to the study. The
-- rung bell is what the second chapter stands on: the bell's scene sets it before it starts the
-- chapter. Once the second chapter's card has faded out, the chapter is marked as told.
-- The second chapter opens with the video story "bell_night" ("infos/video_storyboard.lua"),
-- played over the study in front of the chapter's card.
Chapters = {
  { Name = "ch1", Desc = "CHAPTER_1", Room = "hall", Goal = "find_letter" },
  { Name = "ch2", Desc = "CHAPTER_2", Room = "study", Goal = "tower[ring_bell]", Keywords = "bell_rung",
    Cutscene = "bell_night[video]",
    OnEndActions = "SET_KEYWORD[ch2_card_seen], SET_ACHIEV_KEYWORD[chapter_two]" },
}
