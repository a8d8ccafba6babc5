-- The sample game's groups: none in its two rooms yet.
Groups = {}
