-- The sample game's digit displays: the strongbox's three windows ("strongbox_digit1" …
-- "strongbox_digit3") show the numbers dialled so far, the one being dialled as the dial
-- turns, and blank the rest.
CombiLockDisplay = {
  { Name = "strongbox_dial_001", BaseItem = "strongbox_digit", BaseImage = "strongbox_num",
    EmptyImage = "strongbox_num_blank", ShowCurrent = true },
}
