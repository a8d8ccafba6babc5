-- How popups come and go: a show picks one of StartAnimations, a hide one of EndAnimations.
-- Each animation is a list of steps run in order.
StartAnimations = { "drop_in", "rise_in" }
EndAnimations = { "fade_out" }

drop_in = {
  { Duration = 0.3, RelativePos = true, From = { 0, -0.04 }, To = { 0, 0 }, XFade = { 0, 1 } },
}

rise_in = {
  { Duration = 0.3, RelativePos = true, From = { 0, 0.04 }, To = { 0, 0 }, XFade = { 0, 1 } },
}

fade_out = {
  { Duration = 0.2, XFade = { 1, 0 } },
}
