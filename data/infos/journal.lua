-- The sample game's journal: none in its two rooms yet.
Journal = {}
