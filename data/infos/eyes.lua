-- The sample game's eyes: none in its two rooms yet.
Eyes = {}
