-- Sprites of the menus, loaded as a loading unit.
Sprites = {
  { Name = "flag_english", ImageFile = "ui_img/flag_english.png", SpriteC = 1 },
  { Name = "menu_emblem", ImageFile = "ui_img/logo.png", SpriteC = 1 },
  -- The inventory icons of the rooms' items.
  { Name = "icon_coin_lg", ImageFile = "ui_img/items/icon_coin_lg.png", SpriteC = 1 },
  { Name = "icon_key_lg", ImageFile = "ui_img/items/icon_key_lg.png", SpriteC = 1 },
  { Name = "icon_amulet_lg", ImageFile = "ui_img/items/icon_amulet_lg.png", SpriteC = 1 },
  { Name = "icon_gem_lg", ImageFile = "ui_img/items/icon_gem_lg.png", SpriteC = 1 },
  { Name = "icon_letter_lg", ImageFile = "ui_img/items/icon_letter_lg.png", SpriteC = 1 },
  -- The achievements' icons, and their greyed forms shown until each is earned.
  { Name = "achiev_first_find", ImageFile = "ui_img/achievements/first_find.png", SpriteC = 1 },
  { Name = "achiev_first_find_locked", ImageFile = "ui_img/achievements/first_find_locked.png", SpriteC = 1 },
  { Name = "achiev_amulet", ImageFile = "ui_img/achievements/amulet.png", SpriteC = 1 },
  { Name = "achiev_amulet_locked", ImageFile = "ui_img/achievements/amulet_locked.png", SpriteC = 1 },
  { Name = "achiev_letter", ImageFile = "ui_img/achievements/letter.png", SpriteC = 1 },
  { Name = "achiev_letter_locked", ImageFile = "ui_img/achievements/letter_locked.png", SpriteC = 1 },
  { Name = "achiev_bell", ImageFile = "ui_img/achievements/bell.png", SpriteC = 1 },
  { Name = "achiev_bell_locked", ImageFile = "ui_img/achievements/bell_locked.png", SpriteC = 1 },
  -- The study's ledger: its pages, which the book item names by number, and the fish's two frames.
  { Name = "ledger_page001", ImageFile = "rooms/ledger_page001.png", SpriteC = 1 },
  { Name = "ledger_page002", ImageFile = "rooms/ledger_page002.png", SpriteC = 1 },
  { Name = "ledger_page002_empty", ImageFile = "rooms/ledger_page002_empty.png", SpriteC = 1 },
  { Name = "ledger_page003", ImageFile = "rooms/ledger_page003.png", SpriteC = 1 },
  { Name = "fish_rest", ImageFile = "rooms/fish_rest.png", SpriteC = 1 },
  { Name = "fish_swim", ImageFile = "rooms/fish_swim.png", SpriteC = 1 },
}
