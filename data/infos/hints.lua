-- The sample game's hints: none in its two rooms yet.
Hints = {}
