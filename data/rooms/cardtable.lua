-- The hall's card table seen from above, which its memory game shows over the hall: the baize
-- alone. The cards are dealt onto it on the places of "layouts/cardtable.lua".
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "cardtable_back", Image = "cardtable_back.png", X = 283, Y = 40, Width = 800, Height = 520, ImageWidth = 800, ImageHeight = 520, LayerID = 100 },
}
