-- The rules that award achievements; none yet.
AchievementTriggers = {}
