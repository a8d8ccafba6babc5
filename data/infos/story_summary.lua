-- The sample game's story_summary: none in its two rooms yet.
StorySummary = {}
