-- The sample game's scroll: none in its two rooms yet.
ScrollLayers = {}
