-- What the companion does: sits by default, idles while a hint is ready, dozes while the hint
-- recharges, casts when a hint is given and shakes its head when none can be.
pet_actions = {
  { Name = "default", PlayAnimation = "default" },
  { Name = "idle", PlayAnimation = "idle" },
  { Name = "inactive", PlayAnimation = "inactive" },
  { Name = "casting", PlayAnimation = "casting" },
  { Name = "nohint", PlayAnimation = "nohint" },
}
