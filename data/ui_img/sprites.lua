-- Sprites of the menus, loaded as a loading unit.
Sprites = {
  { Name = "flag_english", ImageFile = "ui_img/flag_english.png", SpriteC = 1 },
  { Name = "menu_emblem", ImageFile = "ui_img/logo.png", SpriteC = 1 },
}
