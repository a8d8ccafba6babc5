-- The sample game's tri-peaks layouts: the hall's card table, its three peaks dealt from one
-- deck. The cards (80 x 112 pixels) lie on cells half a card on each side from the screen's top
-- left corner: 33 columns and 12 rows. The deck lies in column 11 and the one pile in column 16,
-- both in row 8, below the peaks on the baize.
Tripeaks = {
  { Name = "peaks", Round = 1, File = "tripeaks/peaks.lua", BGScene = "rooms/peaks_table.png", DeckC = 1, PileC = 1,
    CardBack = "cards/back.png", CardFace = "cards/face_", CardShadow = "cards/shadow.png",
    CardSelection = "cards/selection.png", ShadowX = 4, ShadowY = 5, DeckOffsetX = 21, DeckOffsetY = 3,
    PileOffsetX = 16, PileOffsetY = 3 },
}
