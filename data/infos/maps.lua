-- The sample game's maps: none in its two rooms yet.
Maps = {}
