-- The study's strongbox seen open, which its combination lock shows over the study: the steel
-- front, the safe dial (its ten images "strongbox_dial_001" … "strongbox_dial_010", one per
-- number at the top mark), the three digit windows of "infos/combilockdisplay.lua" and the brass
-- plate engraved with the combination.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "strongbox_front", Image = "strongbox_front.png", X = 383, Y = 96, Width = 600, Height = 520, ImageWidth = 600, ImageHeight = 520, LayerID = 100 },
  { Name = "strongbox_dial_001", Image = "strongbox_dial_001.png", X = 443, Y = 226, Width = 240, Height = 240, ImageWidth = 240, ImageHeight = 240, LayerID = 50 },
  { Name = "strongbox_digit1", Image = "strongbox_num_blank.png", X = 733, Y = 236, Width = 60, Height = 90, ImageWidth = 60, ImageHeight = 90, LayerID = 50 },
  { Name = "strongbox_digit2", Image = "strongbox_num_blank.png", X = 803, Y = 236, Width = 60, Height = 90, ImageWidth = 60, ImageHeight = 90, LayerID = 50 },
  { Name = "strongbox_digit3", Image = "strongbox_num_blank.png", X = 873, Y = 236, Width = 60, Height = 90, ImageWidth = 60, ImageHeight = 90, LayerID = 50 },
  { Name = "strongbox_plate", Image = "strongbox_plate.png", X = 723, Y = 380, Width = 220, Height = 80, ImageWidth = 220, ImageHeight = 80, LayerID = 50 },
}
