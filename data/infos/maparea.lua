-- The sample game's maparea: none in its two rooms yet.
MapArea = {}
