-- The boot pages, shown one after another before the loading screen.
Pages = {
  { Type = "sprite", Image = "boot_logo", StayTime = 1.5, FadeIn = 0.5, FadeOut = 0.5 },
  { Type = "theora", Image = "video/boot_intro.ogv", FadeIn = 0.25, FadeOut = 0.5,
    PlayDuringFadeIn = true },
}
