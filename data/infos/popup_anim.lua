-- How popups come and go: a show picks one of StartAnimations, a hide one of EndAnimations.
-- Each animation is a list of steps run in order. They move the panel without fading it: a fade
-- changes the panel's own colour only, and its buttons and texts would stand on the screen
-- without it while it faded; the backdrop's dimming fades in and out under it.
StartAnimations = { "drop_in", "rise_in" }
EndAnimations = { "slide_out" }

drop_in = {
  { Duration = 0.3, RelativePos = true, From = { 0, -0.04 }, To = { 0, 0 } },
}

rise_in = {
  { Duration = 0.3, RelativePos = true, From = { 0, 0.04 }, To = { 0, 0 } },
}

slide_out = {
  { Duration = 0.2, RelativePos = true, From = { 0, 0 }, To = { 0, 0.04 } },
}
