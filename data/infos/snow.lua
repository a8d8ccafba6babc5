-- The sample game's snow: none in its two rooms yet.
Snow = {}
