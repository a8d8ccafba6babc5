-- The sample game's zoom: none in its two rooms yet.
Zoom = {}
