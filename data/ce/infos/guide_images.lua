-- The strategy guide's pictures, drawn by the generator: the plans of the three rooms (the set
-- "maps") and a card for each puzzle, grouped by the room they stand in ("hall", "study",
-- "tower") and for the way to the end ("end"). A picture's caption is a string key, and so is its
-- file name, which titles it in the picture pop-up.
GuideImages = {
  { Image = "guide/map_hall.png", Caption = "GUIDE_PIC_HALL", Sets = "maps, hall" },
  { Image = "guide/map_study.png", Caption = "GUIDE_PIC_STUDY", Sets = "maps, study, end" },
  { Image = "guide/map_tower.png", Caption = "GUIDE_PIC_TOWER", Sets = "maps, tower, end" },
  { Image = "guide/puzzle_cards.png", Caption = "GUIDE_PIC_CARDS", Sets = "hall" },
  { Image = "guide/puzzle_peaks.png", Caption = "GUIDE_PIC_PEAKS", Sets = "hall" },
  { Image = "guide/puzzle_letters.png", Caption = "GUIDE_PIC_LETTERS", Sets = "hall" },
  { Image = "guide/puzzle_tapestry.png", Caption = "GUIDE_PIC_TAPESTRY", Sets = "hall" },
  { Image = "guide/puzzle_cabinet.png", Caption = "GUIDE_PIC_CABINET", Sets = "study" },
  { Image = "guide/puzzle_beads.png", Caption = "GUIDE_PIC_BEADS", Sets = "study" },
  { Image = "guide/puzzle_strongbox.png", Caption = "GUIDE_PIC_STRONGBOX", Sets = "study" },
  { Image = "guide/puzzle_tangram.png", Caption = "GUIDE_PIC_TANGRAM", Sets = "study" },
  { Image = "guide/puzzle_pane.png", Caption = "GUIDE_PIC_PANE", Sets = "tower" },
  { Image = "guide/puzzle_chimes.png", Caption = "GUIDE_PIC_CHIMES", Sets = "tower" },
  { Image = "guide/puzzle_signal.png", Caption = "GUIDE_PIC_SIGNAL", Sets = "tower" },
  { Image = "guide/puzzle_scales.png", Caption = "GUIDE_PIC_SCALES", Sets = "end" },
  { Image = "guide/puzzle_clockwork.png", Caption = "GUIDE_PIC_CLOCKWORK", Sets = "end" },
}
