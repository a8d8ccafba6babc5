-- The sample game's video_overlay: none in its two rooms yet.
VideoOverlay = {}
