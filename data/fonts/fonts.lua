-- Fonts per language. The files come from DejaVu (fonts-dejavu-core), copied into the game's
-- fonts folder at build time as arial.ttf, arialbd.ttf and verdana.ttf: the names the engine asks for.
local english = {
  { Name = "Default", Face = "arial", Height = 24 },
  { Name = "SmallFont", Face = "arial", Height = 20 },
  { Name = "MediumFont", Face = "arial", Height = 28 },
  { Name = "BigFont", Face = "arialbd", Height = 36, HasDropShadow = true },
  { Name = "TitleFont", Face = "arialbd", Height = 56, HasDropShadow = true,
    Color = { 1.0, 0.86, 0.6, 1.0 } },
  { Name = "ButtonFont", Face = "arialbd", Height = 24, Highlight = { 1.0, 0.9, 0.5, 1.0 } },
  -- For the labels of narrow buttons, that the button font would break.
  { Name = "SmallButtonFont", Face = "arialbd", Height = 20, Highlight = { 1.0, 0.9, 0.5, 1.0 } },
  { Name = "verdana", Face = "verdana", Height = 16 },
}

FONTS = {
  default = { MapTo = "english" },
  english = english,
}
