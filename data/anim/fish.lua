-- The study's fish: three goldfish resting on the aquarium's waypoints and swimming between
-- them, rippling the water where they set off and where they arrive. They show "fish_rest" at
-- rest and "fish_swim" on the way, and let clicks through to the aquarium.
fish = {
  Layout = "aquarium",
  Image = "fish",
  MovePostcat = "_rest",
  IdlePostcat = "_swim",
  ObjectCount = 3,
  MoveSpeed = 90,
  IdleTime = 2.5,
  BobSpeed = 90,
  BobAmplitude = 2,
  DisturbWater = true,
  ClickThru = true,
}
