-- Sprites of the boot pages.
Sprites = {
  { Name = "boot_logo", ImageFile = "distro/boot_logo.png", SpriteC = 1 },
}
