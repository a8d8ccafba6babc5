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
  -- The study's ledger: its pages, which the book item names by number, and the fish's two frames.
  { Name = "ledger_page001", ImageFile = "rooms/ledger_page001.png", SpriteC = 1 },
  { Name = "ledger_page002", ImageFile = "rooms/ledger_page002.png", SpriteC = 1 },
  { Name = "ledger_page002_empty", ImageFile = "rooms/ledger_page002_empty.png", SpriteC = 1 },
  { Name = "ledger_page003", ImageFile = "rooms/ledger_page003.png", SpriteC = 1 },
  { Name = "fish_rest", ImageFile = "rooms/fish_rest.png", SpriteC = 1 },
  { Name = "fish_swim", ImageFile = "rooms/fish_swim.png", SpriteC = 1 },
  -- The HUD's map and journal buttons, plain and lit while something new waits behind them.
  { Name = "ui_map_off", ImageFile = "ui_img/hud_map.png", SpriteC = 1 },
  { Name = "ui_map_on", ImageFile = "ui_img/hud_map_lit.png", SpriteC = 1 },
  { Name = "ui_journal_off", ImageFile = "ui_img/hud_journal.png", SpriteC = 1 },
  { Name = "ui_journal_on", ImageFile = "ui_img/hud_journal_lit.png", SpriteC = 1 },
  -- The hint button of the first hint style, plain and under the pointer or pressed.
  { Name = "hint_btn_off_1", ImageFile = "ui_img/hud_hint.png", SpriteC = 1 },
  { Name = "hint_btn_on_1", ImageFile = "ui_img/hud_hint_over.png", SpriteC = 1 },
}
