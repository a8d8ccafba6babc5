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
  -- The opening onto the stormy night with its flash and lightning ("effects/tower_lightning.lua"),
  -- the hook with the bell rope ("bell_rope" of "infos/softbodies.lua", behind the bell, which
  -- keeps its clicks) and the owl on the bell's beam with its eyes ("owl" of "infos/eyes.lua").
  { Name = "tower_sky", Image = "tower_sky.png", X = 380, Y = 70, Width = 200, Height = 300, ImageWidth = 200, ImageHeight = 300, LayerID = 90 },
  { Name = "tower_flash", Image = "tower_flash.png", X = 380, Y = 70, Width = 200, Height = 300, ImageWidth = 200, ImageHeight = 300, LayerID = 89 },
  { Name = "tower_lightning[lightning]", Image = "tower_lightning", X = 380, Y = 70, Width = 200, Height = 300, ImageWidth = 200, ImageHeight = 300, LayerID = 88 },
  { Name = "rope_hook", Image = "rope_hook.png", X = 860, Y = 92, Width = 32, Height = 32, ImageWidth = 32, ImageHeight = 32, LayerID = 45 },
  { Name = "tower_rope[rope]", Image = "bell_rope", X = 876, Y = 104, Width = 160, Height = 8, ImageWidth = 160, ImageHeight = 8, LayerID = 55 },
  -- The broken pane leaning against the wall: its jigsaw opens over the tower.
  { Name = "tower_pane", Image = "tower_pane.png", X = 900, Y = 400, Width = 140, Height = 180, ImageWidth = 140, ImageHeight = 180, LayerID = 58 },
  { Name = "tower_pane_done", Image = "tower_pane_done.png", X = 900, Y = 400, Width = 140, Height = 180, ImageWidth = 140, ImageHeight = 180, LayerID = 58 },
  -- The signal board on the floor below the bell: its colour drop opens over the tower.
  { Name = "tower_signal", Image = "tower_signal.png", X = 440, Y = 450, Width = 200, Height = 140, ImageWidth = 200, ImageHeight = 140, LayerID = 58 },
  { Name = "tower_signal_done", Image = "tower_signal_done.png", X = 440, Y = 450, Width = 200, Height = 140, ImageWidth = 200, ImageHeight = 140, LayerID = 58 },
  -- The bell's clockwork in its box left of the signal board: the brass key opens its trigger swap
  -- over the tower.
  { Name = "tower_clockwork", Image = "tower_clockwork.png", X = 240, Y = 450, Width = 170, Height = 130, ImageWidth = 170, ImageHeight = 130, LayerID = 58 },
  -- The chimes on the right wall: their simon says opens over the tower.
  { Name = "tower_chimes", Image = "tower_chimes.png", X = 1100, Y = 420, Width = 200, Height = 140, ImageWidth = 200, ImageHeight = 140, LayerID = 58 },
  { Name = "tower_owl", Image = "tower_owl.png", X = 696, Y = 56, Width = 64, Height = 68, ImageWidth = 64, ImageHeight = 68, LayerID = 42 },
  { Name = "tower_owl_eyes[eyes]", Image = "owl", X = 708, Y = 68, Width = 40, Height = 20, ImageWidth = 40, ImageHeight = 20, LayerID = 41 },
}
