-- The sample game's chapters: none in its two rooms yet.
Chapters = {}
