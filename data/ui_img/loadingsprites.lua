-- Sprites the loading screen needs before the loading units run.
Sprites = {
  -- Eight frames side by side, twelve a second.
  { Name = "loading_spinner", ImageFile = "ui_img/loading_spinner.png", SpriteC = 8, FrameTime = 12 },
}
