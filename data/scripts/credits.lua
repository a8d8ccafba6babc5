-- The credits screen's lines, top to bottom. A leading "#" makes a big header, a leading "*"
-- a small one; a trailing "[tag]" keeps the line to the editions with that tag.
CREDITS = {
  "#Morrowfane 2",
  "#Veil of Embers",
  "",
  "*A sample game",
  "Every picture, sound and line of music\nwas drawn or played by the game's own tools.",
  "",
  "*Engine",
  "Windows, sound, video and fonts\non SDL2, OpenGL, Ogg Vorbis and Theora, and FreeType",
  "",
  "*Fonts",
  "DejaVu Sans",
  "",
  "*Collector's Edition[ce]",
  "Extras for the collector's edition[ce]",
  "",
  "*Thank you for playing!",
  "",
  "",
}

FONTS = {
  BigHeader = { Font = "BigFont", Color = { 1.0, 0.85, 0.55, 1.0 } },
  SmallHeader = { Font = "MediumFont", Color = { 0.75, 0.85, 1.0, 1.0 } },
  Default = { Font = "SmallFont", Color = { 1.0, 1.0, 1.0, 1.0 } },
}

AUDIO = {
  Sting = "",
  Music = "theme_main",
}
