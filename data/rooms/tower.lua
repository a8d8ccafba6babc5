-- The tower: the third room, reached over the map once the letter has been read. Its bell
-- plays the bell scene, whose end starts the second chapter and its window plays the clip of the bell swinging; nothing in it
-- can be hinted, so a hint falls through to the global hint. The lantern in its niche is a
-- stream item: it plays its clip, "video/tower_lantern.ogv", for as long as it is shown.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "tower_back", Image = "tower_back.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 100 },
  { Name = "tower_bell", Image = "tower_bell.png", X = 620, Y = 120, Width = 128, Height = 160, ImageWidth = 128, ImageHeight = 160, LayerID = 50 },
  { Name = "tower_window", Image = "tower_window.png", X = 1060, Y = 140, Width = 120, Height = 200, ImageWidth = 120, ImageHeight = 200, LayerID = 60 },
  { Name = "tower_lantern[stream]", X = 200, Y = 260, Width = 128, Height = 160, ImageWidth = 128, ImageHeight = 160, LayerID = 60 },
  -- The bell scene's items, hidden until the bell is rung, drawn over the room in this order.
  { Name = "bell_scene[video]", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 40 },
  { Name = "bell_embers[PartCutscene]", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 39 },
  { Name = "belfry_snow[SnowVFX]", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 38 },
  { Name = "tower_bats[cutscene]", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 37 },
}
