-- The hall: its layers from the back to the front. Positions and sizes are pixels of the
-- 1366 x 768 screen; the pictures are the generator's "rooms/" pictures of the same names, drawn at
-- the layers' sizes.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "hall_back", Image = "hall_back.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 100 },
  { Name = "hall_portrait", Image = "hall_portrait.png", X = 680, Y = 96, Width = 150, Height = 190, ImageWidth = 150, ImageHeight = 190, LayerID = 70 },
  { Name = "study_door", Image = "study_door.png", X = 960, Y = 150, Width = 180, Height = 330, ImageWidth = 180, ImageHeight = 330, LayerID = 60 },
  { Name = "lever", Image = "lever.png", X = 1176, Y = 308, Width = 112, Height = 112, ImageWidth = 112, ImageHeight = 112, LayerID = 50 },
  { Name = "box", Image = "box_closed.png", X = 600, Y = 470, Width = 170, Height = 130, ImageWidth = 170, ImageHeight = 130, LayerID = 40 },
  { Name = "key", Image = "key.png", X = 170, Y = 440, Width = 104, Height = 52, ImageWidth = 104, ImageHeight = 52, LayerID = 20 },
  { Name = "coin", Image = "coin.png", X = 300, Y = 560, Width = 64, Height = 64, ImageWidth = 64, ImageHeight = 64, LayerID = 10 },
  { Name = "amulet_part1", Image = "amulet_part1.png", X = 520, Y = 540, Width = 72, Height = 72, ImageWidth = 72, ImageHeight = 72, LayerID = 10 },
  { Name = "amulet_part2", Image = "amulet_part2.png", X = 880, Y = 470, Width = 72, Height = 72, ImageWidth = 72, ImageHeight = 72, LayerID = 10 },
  { Name = "amulet_part3", Image = "amulet_part3.png", X = 1100, Y = 560, Width = 72, Height = 72, ImageWidth = 72, ImageHeight = 72, LayerID = 10 },
  -- The hearth against the left wall and its smoke rising from the chimney mouth (the smoke
  -- file "effects/hearth_smoke.lua").
  { Name = "hearth", Image = "hearth.png", X = 300, Y = 330, Width = 220, Height = 110, ImageWidth = 220, ImageHeight = 110, LayerID = 80 },
  { Name = "hearth_smoke[smoke]", Image = "hearth_smoke", X = 360, Y = 280, Width = 50, Height = 10, ImageWidth = 50, ImageHeight = 10, LayerID = 75 },
  -- The steward: a character of "character/steward.lua" who talks when clicked.
  { Name = "hall_steward[character:steward]", Image = "idle", X = 850, Y = 180, Width = 100, Height = 280, ImageWidth = 100, ImageHeight = 280, LayerID = 45 },
  -- The letter rack on the wall between the tapestry and the portrait: its sorting jigsaw opens
  -- over the hall.
  { Name = "hall_letter_rack", Image = "hall_letter_rack.png", X = 400, Y = 100, Width = 200, Height = 94, ImageWidth = 200, ImageHeight = 94, LayerID = 85 },
  -- The card table: its memory game opens over the hall.
  -- The deck at the table's right end: its tri-peaks card game opens over the hall.
  { Name = "hall_card_deck", Image = "hall_card_deck.png", X = 1044, Y = 592, Width = 52, Height = 68, ImageWidth = 52, ImageHeight = 68, LayerID = 35 },
  -- The tapestry on the left wall: its picture swap opens over the hall.
  { Name = "hall_tapestry", Image = "hall_tapestry.png", X = 20, Y = 80, Width = 160, Height = 200, ImageWidth = 160, ImageHeight = 200, LayerID = 85 },
  { Name = "hall_tapestry_done", Image = "hall_tapestry_done.png", X = 20, Y = 80, Width = 160, Height = 200, ImageWidth = 160, ImageHeight = 200, LayerID = 85 },
  { Name = "hall_card_table", Image = "hall_card_table.png", X = 820, Y = 560, Width = 220, Height = 100, ImageWidth = 220, ImageHeight = 100, LayerID = 40 },
}
