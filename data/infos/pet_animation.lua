-- The companion's animations (anim/mega.pak): sitting has a blinking variant, and the cast runs
-- on into its glow.
pet_animation = {
  { Name = "default", Anim = "anim/pella_sit.bpp" },
  { Name = "default", Anim = "anim/pella_blink.bpp" },
  { Name = "idle", Anim = "anim/pella_idle.bpp" },
  { Name = "inactive", Anim = "anim/pella_doze.bpp" },
  { Name = "casting", Anim = "anim/pella_cast.bpp", NextAnim = "cast_glow" },
  { Name = "cast_glow", Anim = "anim/pella_glow.bpp" },
  { Name = "nohint", Anim = "anim/pella_shake.bpp" },
}
