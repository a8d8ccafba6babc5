-- The sounds of items and rooms by event.
Sounds = {
  { Name = "coin", Type = "item", OnPickup = "item_pickup", OnHint = "item_use" },
  { Name = "amulet_part1", Type = "item", OnPickup = "item_pickup" },
  { Name = "amulet_part2", Type = "item", OnPickup = "item_pickup" },
  { Name = "amulet_part3", Type = "item", OnPickup = "item_pickup" },
  { Name = "key", Type = "item", OnPickup = "item_pickup", OnUse = "item_right", OnDrop = "item_wrong" },
  { Name = "box", Type = "item", OnUse = "item_use", OnCorrect = "item_right", OnWrong = "item_wrong" },
  { Name = "lever", Type = "item", OnUse = "item_use", DragStart = "item_drag", DragRelease = "item_use" },
  { Name = "study_door", Type = "item", OnUse = "item_use" },
  { Name = "hall_door", Type = "item", OnUse = "item_use" },
  -- The mini-games: the cabinet's scene opening, a thing found and the scene done; a card turned and
  -- the cards done.
  { Name = "cabinet_scene", Type = "minigame", OnActivate = "cabinet_open", OnCorrect = "found_item",
    OnEndRound = "game_won" },
  { Name = "card_memory", Type = "minigame", OnActivate = "card_flip", OnCorrect = "card_flip",
    OnEndRound = "game_won" },
  -- The strongbox's door, the chimes' tunes (each chime rings its own tone when it sounds, in the
  -- demonstration too) and the letter rack.
  { Name = "strongbox", Type = "minigame", OnActivate = "strongbox_open", OnCorrect = "card_flip",
    OnEndRound = "game_won" },
  { Name = "chimes", Type = "minigame", OnActivate = "card_flip", OnEndRound = "game_won" },
  { Name = "letter_sort", Type = "minigame", OnActivate = "page_turn", OnCorrect = "card_flip",
    OnEndRound = "game_won" },
  { Name = "chime_1", Type = "item", OnCorrect = "chime_tone1" },
  { Name = "chime_2", Type = "item", OnCorrect = "chime_tone2" },
  { Name = "chime_3", Type = "item", OnCorrect = "chime_tone3" },
  { Name = "chime_4", Type = "item", OnCorrect = "chime_tone4" },
  -- The tri-peaks deals its cards and plays them onto the pile, the tangram's tiles are set down,
  -- the signal board's lamps take their paint.
  { Name = "card_peaks", Type = "minigame", OnActivate = "card_deal", OnCorrect = "card_deal",
    OnEndRound = "game_won" },
  { Name = "box_tangram", Type = "minigame", OnActivate = "tile_place", OnCorrect = "tile_place",
    OnEndRound = "game_won" },
  { Name = "signal_lamps", Type = "minigame", OnActivate = "page_turn", OnCorrect = "card_flip",
    OnEndRound = "game_won" },
  -- The study: the aquarium splashes when clicked.
  { Name = "aquarium_inside", Type = "item", OnUse = "water_splash" },
}
