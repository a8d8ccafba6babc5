-- The room effects: the hint's golden ring (the game's own "vfx_hint" for items that name no
-- hint effect, and the paler "vfx_hint_indirect" on each item of a list hint), shown as long as
-- the hint's text, the glint of a sparkling item (the framework's "glint" and the game's own star
-- "vfx_glint"), the quill that trails a new journal entry on its flight to the bar
-- ("vfx_add_journal"), and the badge the map puts under an area that is open but not yet visited
-- (it stays while the map is open: the map removes its effects when it is left or shown afresh).
Effects = {
  { Name = "hint_glow", Type = "sprite", File = "fx/hint_glow.png", Duration = 4.0 },
  { Name = "vfx_hint", Type = "sprite", File = "fx/vfx_hint.png", Duration = 4.0 },
  { Name = "vfx_hint_indirect", Type = "sprite", File = "fx/vfx_hint_indirect.png", Duration = 1.5 },
  { Name = "glint", Type = "sprite", File = "fx/glint.png", Duration = 0.8 },
  { Name = "vfx_glint", Type = "sprite", File = "fx/vfx_glint.png", Duration = 0.8 },
  { Name = "vfx_add_journal", Type = "sprite", File = "fx/vfx_add_journal.png", Duration = 1.0 },
  { Name = "vfx_newarea", Type = "sprite", File = "fx/new_area.png", Duration = 3600 },
}
