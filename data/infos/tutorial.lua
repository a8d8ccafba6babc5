-- The sample game's tutorial: none in its two rooms yet.
Tutorial = {}
