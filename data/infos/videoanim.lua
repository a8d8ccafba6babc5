-- The sample game's videoanim: none in its two rooms yet.
VideoAnim = {}
