-- The sample game's minigames: none in its two rooms yet.
Minigames = {}
