-- The strategy guide's chapters, in the order of its table of contents: the game's two chapters
-- and the puzzles beside the way. A chapter's name is the string key its button shows.
GuideChapters = {
  { Name = "GUIDE_CHAPTER_ONE", Image = "guide/map_hall.png" },
  { Name = "GUIDE_CHAPTER_TWO", Image = "guide/map_tower.png" },
  { Name = "GUIDE_CHAPTER_PUZZLES", Image = "guide/puzzle_tangram.png" },
}
