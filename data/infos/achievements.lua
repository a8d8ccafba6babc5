-- The achievements of the sample chapter, in the order the achievements screen lists them. Each
-- icon is a sprite of "ui_img/sprites.lua"; until it is earned the screen shows the icon's
-- "_locked" sprite and the text's "_locked" key.
Achievements = {
  { Name = "achiev_first_find", Header = "ACHIEV_FIRST_FIND", Body = "ACHIEV_FIRST_FIND_BODY",
    Icon = "achiev_first_find", Priority = 1 },
  { Name = "achiev_amulet", Header = "ACHIEV_AMULET", Body = "ACHIEV_AMULET_BODY", Icon = "achiev_amulet",
    Priority = 2 },
  { Name = "achiev_letter", Header = "ACHIEV_LETTER", Body = "ACHIEV_LETTER_BODY", Icon = "achiev_letter",
    Priority = 3 },
  { Name = "achiev_bell", Header = "ACHIEV_BELL", Body = "ACHIEV_BELL_BODY", Icon = "achiev_bell", Priority = 4 },
}
