-- The tri-peaks cards' movements, in seconds: the deal flies each card from the deck to its place
-- one after another, the undeal back, a stock card to its pile, and a played card onto the pile.
Anim = {
  { Name = "deal", Duration = 0.35, Delay = 0.03 },
  { Name = "undeal", Duration = 0.3, Delay = 0.02 },
  { Name = "deal_stack", Duration = 0.3, Delay = 0.05 },
  { Name = "slide", Duration = 0.3 },
}
