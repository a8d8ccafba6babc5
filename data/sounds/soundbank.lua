-- Sound effects by name. Files are read from the game's archives.
SoundBank = {
  { Name = "button_press", Filename = "sounds/button_click.ogg" },
  { Name = "button_over", Filename = "sounds/button_over.ogg", SoundBias = 0.6 },
  { Name = "button_rollover", Filename = "sounds/button_over.ogg", SoundBias = 0.6 },
  { Name = "screen_transition", Filename = "sounds/swoosh.ogg", SoundBias = 0.8 },
  { Name = "sound_test", Filename = "sounds/chime.ogg" },
  { Name = "item_pickup", Filename = "sounds/pickup.ogg" },
  { Name = "item_use", Filename = "sounds/use.ogg", SoundBias = 0.8 },
  { Name = "item_right", Filename = "sounds/right.ogg" },
  { Name = "item_wrong", Filename = "sounds/wrong.ogg", SoundBias = 0.7 },
  { Name = "item_drag", Filename = "sounds/drag.ogg", SoundBias = 0.7 },
  { Name = "hall_ambient", Filename = "sounds/hall_ambient.ogg", SoundBias = 0.5 },
  -- The bell scene's stroke and the bats' wings.
  { Name = "bell_toll", Filename = "sounds/bell_toll.ogg" },
  { Name = "bat_flutter", Filename = "sounds/bat_flutter.ogg", SoundBias = 0.7 },
  -- The tower's thunder after each lightning strike.
  { Name = "thunder", Filename = "sounds/thunder.ogg", SoundBias = 0.8 },
  -- The mini-games' sounds.
  { Name = "cabinet_open", Filename = "sounds/cabinet_open.ogg", SoundBias = 0.8 },
  { Name = "found_item", Filename = "sounds/found_item.ogg" },
  { Name = "card_flip", Filename = "sounds/card_flip.ogg", SoundBias = 0.7 },
  { Name = "game_won", Filename = "sounds/game_won.ogg" },
  { Name = "card_deal", Filename = "sounds/card_deal.ogg", SoundBias = 0.7 },
  { Name = "tile_place", Filename = "sounds/tile_place.ogg", SoundBias = 0.8 },
  { Name = "strongbox_open", Filename = "sounds/strongbox_open.ogg", SoundBias = 0.8 },
  { Name = "chime_tone1", Filename = "sounds/chime_tone1.ogg" },
  { Name = "chime_tone2", Filename = "sounds/chime_tone2.ogg" },
  { Name = "chime_tone3", Filename = "sounds/chime_tone3.ogg" },
  { Name = "chime_tone4", Filename = "sounds/chime_tone4.ogg" },
  -- The study: the ledger's and the journal's page turns, the aquarium's splash.
  { Name = "page_turn", Filename = "sounds/page_turn.ogg", SoundBias = 0.8 },
  { Name = "journal_page_flip", Filename = "sounds/page_turn.ogg", SoundBias = 0.8 },
  { Name = "water_splash", Filename = "sounds/splash.ogg", SoundBias = 0.8 },
}
