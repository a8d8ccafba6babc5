-- The loading units, loaded one at a time behind the loading screen.
Config = { FindSprites = false }
Sprites = { "ui_img/sprites.lua" }
Bipeds = { LoadMegaPak = false }
Masks = { LoadAll = false }
SoftbodyCache = { LoadAll = false }
