-- The rules that award the achievements: each waits for an achievement keyword that the
-- checkpoints of "infos/checkpoints.lua" set (the first item in, the amulet whole, the letter
-- found) or chapter two's card once it has been shown ("infos/chapters.lua").
AchievementTriggers = {
  { Name = "achiev_first_find", KeywordsInc = "first_find" },
  { Name = "achiev_amulet", KeywordsInc = "amulet_whole" },
  { Name = "achiev_letter", KeywordsInc = "letter_found" },
  { Name = "achiev_bell", KeywordsInc = "chapter_two" },
}
