-- The sample game's itemanim: none in its two rooms yet.
ItemAnim = {}
