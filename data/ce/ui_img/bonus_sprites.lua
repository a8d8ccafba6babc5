-- The sprites of the collector's edition's extras: the soundtrack's pause button shows "btn_play"
-- while its track plays and "btn_stop" while it is paused.
Sprites = {
  { Name = "btn_play", ImageFile = "bonus/btn_play.png", SpriteC = 1 },
  { Name = "btn_stop", ImageFile = "bonus/btn_stop.png", SpriteC = 1 },
}
