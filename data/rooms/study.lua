-- The study behind the hall: its back and the door back to the hall.
Info = { Width = 1366, Height = 768 }
Layers = {
  { Name = "study_back", Image = "study_back.png", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 100 },
  { Name = "hall_door", Image = "hall_door.png", X = 90, Y = 170, Width = 180, Height = 330, ImageWidth = 180, ImageHeight = 330, LayerID = 60 },
  { Name = "letter", Image = "letter.png", X = 760, Y = 420, Width = 96, Height = 64, ImageWidth = 96, ImageHeight = 64, LayerID = 20 },
  -- The curio cabinet: its hidden-object scene opens over the study.
  { Name = "study_cabinet", Image = "study_cabinet.png", X = 1000, Y = 150, Width = 220, Height = 300, ImageWidth = 220, ImageHeight = 300, LayerID = 60 },
  -- The bead board by the cabinet: its node infection opens over the study.
  { Name = "study_bead_board", Image = "study_bead_board.png", X = 1020, Y = 490, Width = 240, Height = 160, ImageWidth = 240, ImageHeight = 160, LayerID = 30 },
  { Name = "study_bead_board_done", Image = "study_bead_board_done.png", X = 1020, Y = 490, Width = 240, Height = 160, ImageWidth = 240, ImageHeight = 160, LayerID = 30 },
  -- The puzzle box on the floor below the cabinet: its tangram opens over the study.
  { Name = "study_puzzle_box", Image = "study_puzzle_box.png", X = 870, Y = 540, Width = 130, Height = 90, ImageWidth = 130, ImageHeight = 90, LayerID = 30 },
  -- The apothecary scale on the desk, left of the letter: its balance-scale swap opens over the study.
  { Name = "study_scales", Image = "study_scales.png", X = 645, Y = 300, Width = 110, Height = 130, ImageWidth = 110, ImageHeight = 130, LayerID = 30 },
  -- The strongbox on the floor by the door: its combination lock opens over the study.
  { Name = "study_strongbox", Image = "study_strongbox.png", X = 110, Y = 530, Width = 170, Height = 130, ImageWidth = 170, ImageHeight = 130, LayerID = 30 },
  { Name = "study_strongbox_done", Image = "study_strongbox_done.png", X = 110, Y = 530, Width = 170, Height = 130, ImageWidth = 170, ImageHeight = 130, LayerID = 30 },
  -- The study's curiosities: the aquarium in the wall (its inside and fish lie behind the water,
  -- which the back picture shows through its window), the ledger on its lectern, and the map on
  -- the wall with the magnifier over it, through whose lens alone the map's mark shows (infos/zoom.lua).
  { Name = "aquarium_backwater", Image = "aquarium_backwater.png", X = 236, Y = 116, Width = 428, Height = 328, ImageWidth = 428, ImageHeight = 328, LayerID = 112 },
  { Name = "aquarium_inside", Image = "aquarium_inside.png", X = 300, Y = 180, Width = 300, Height = 200, ImageWidth = 300, ImageHeight = 200, LayerID = 110 },
  { Name = "fish[animsprite:fish]", X = 300, Y = 180, Width = 300, Height = 200, ImageWidth = 300, ImageHeight = 200, LayerID = 108 },
  { Name = "aquarium_water[waterfx:aquarium]", X = 0, Y = 0, Width = 1366, Height = 768, ImageWidth = 1366, ImageHeight = 768, LayerID = 105 },
  { Name = "wall_map", Image = "wall_map.png", X = 640, Y = 100, Width = 260, Height = 180, ImageWidth = 260, ImageHeight = 180, LayerID = 80 },
  { Name = "map_mark", Image = "map_mark.png", X = 795, Y = 175, Width = 30, Height = 30, ImageWidth = 30, ImageHeight = 30, LayerID = 75 },
  { Name = "magnifier[zoom]", X = 750, Y = 130, Width = 120, Height = 120, ImageWidth = 120, ImageHeight = 120, LayerID = 70 },
  { Name = "ledger_page", Image = "ledger_page001.png", X = 420, Y = 460, Width = 200, Height = 140, ImageWidth = 200, ImageHeight = 140, LayerID = 18 },
  { Name = "ledger[book:ledger]", X = 420, Y = 460, Width = 200, Height = 140, ImageWidth = 200, ImageHeight = 140, LayerID = 15 },
}
