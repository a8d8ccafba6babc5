-- The sample game's recipe: none in its two rooms yet.
Recipe = {}
