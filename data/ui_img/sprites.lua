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
  -- The mini-games' rewards, and the memory game's cards: each card's front and its back.
  { Name = "icon_lantern_lg", ImageFile = "ui_img/items/icon_lantern_lg.png", SpriteC = 1 },
  { Name = "icon_medal_lg", ImageFile = "ui_img/items/icon_medal_lg.png", SpriteC = 1 },
  { Name = "card_sun", ImageFile = "rooms/card_sun.png", SpriteC = 1 },
  { Name = "card_sun_back", ImageFile = "rooms/card_sun_back.png", SpriteC = 1 },
  { Name = "card_moon", ImageFile = "rooms/card_moon.png", SpriteC = 1 },
  { Name = "card_moon_back", ImageFile = "rooms/card_moon_back.png", SpriteC = 1 },
  { Name = "card_star", ImageFile = "rooms/card_star.png", SpriteC = 1 },
  { Name = "card_star_back", ImageFile = "rooms/card_star_back.png", SpriteC = 1 },
  { Name = "card_crown", ImageFile = "rooms/card_crown.png", SpriteC = 1 },
  { Name = "card_crown_back", ImageFile = "rooms/card_crown_back.png", SpriteC = 1 },
  { Name = "card_rose", ImageFile = "rooms/card_rose.png", SpriteC = 1 },
  { Name = "card_rose_back", ImageFile = "rooms/card_rose_back.png", SpriteC = 1 },
}
