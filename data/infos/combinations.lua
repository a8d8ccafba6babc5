-- The key opens the box: it is used up, the box turns to its open state and the gem inside is
-- given through the reward popup.
Combinations = {
  { ItemA = "key", ItemB = "box", DeleteA = true, OneWay = true, PlayEffect = "glint",
    Action = "SET_STATE[$box|box_open];ADD_REWARD[$box|gem|1|REWARD_GEM]" },
  { ItemA = "coin", ItemB = "box", IsWrong = true, OneWay = true },
}
