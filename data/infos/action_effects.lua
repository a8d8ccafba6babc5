-- The motion curves of GEN_FX: the locked box's shake, three quick swings of at most 1 % of the
-- screen's width over half a second, with the box's wrong-answer sound.
ActionEffects = {
  { Name = "wiggle_lr", Magnitude = 0.01, Duration = 0.5, CycleCount = 3, TriggerWrong = true },
}
