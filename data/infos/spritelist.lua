-- The loading units, loaded one at a time behind the loading screen.
Config = { FindSprites = false }
Sprites = { "ui_img/sprites.lua" }
-- The collector's edition's extras, from its own archive.
SpritesCE = { "ui_img/bonus_sprites.lua" }
Bipeds = { LoadMegaPak = false }
Masks = { LoadAll = false }
SoftbodyCache = { LoadAll = false }
