-- Achievements; the sample game has none yet.
Achievements = {}
