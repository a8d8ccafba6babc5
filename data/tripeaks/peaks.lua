-- The hall's three peaks: 28 cards in four layers, the tips at the bottom layer and the open
-- row along the foot at the top one. Each card is half covered by the two cards of the layer
-- above that stand half a card lower, one to either side. Cells are half a card on each side.
TableTop = {
  Width = 33, Height = 12,
  Layers = {
    -- Layer 0: the peaks' tips.
    { LayerID = 0, Tiles = {
      { X = 10, Y = 2, Name = "card" }, { X = 16, Y = 2, Name = "card" }, { X = 22, Y = 2, Name = "card" },
    } },
    -- Layer 1: the peaks' second row.
    { LayerID = 1, Tiles = {
      { X = 9, Y = 3, Name = "card" }, { X = 11, Y = 3, Name = "card" }, { X = 15, Y = 3, Name = "card" },
      { X = 17, Y = 3, Name = "card" }, { X = 21, Y = 3, Name = "card" }, { X = 23, Y = 3, Name = "card" },
    } },
    -- Layer 2: the third row, joining the peaks.
    { LayerID = 2, Tiles = {
      { X = 8, Y = 4, Name = "card" }, { X = 10, Y = 4, Name = "card" }, { X = 12, Y = 4, Name = "card" },
      { X = 14, Y = 4, Name = "card" }, { X = 16, Y = 4, Name = "card" }, { X = 18, Y = 4, Name = "card" },
      { X = 20, Y = 4, Name = "card" }, { X = 22, Y = 4, Name = "card" }, { X = 24, Y = 4, Name = "card" },
    } },
    -- Layer 3: the open row along the foot.
    { LayerID = 3, Tiles = {
      { X = 7, Y = 5, Name = "card" }, { X = 9, Y = 5, Name = "card" }, { X = 11, Y = 5, Name = "card" },
      { X = 13, Y = 5, Name = "card" }, { X = 15, Y = 5, Name = "card" }, { X = 17, Y = 5, Name = "card" },
      { X = 19, Y = 5, Name = "card" }, { X = 21, Y = 5, Name = "card" }, { X = 23, Y = 5, Name = "card" },
      { X = 25, Y = 5, Name = "card" },
    } },
  },
}
