-- The strongbox's combination, as its plate shows it: turned to 3, the other way round to 7,
-- then back again to 1. The dial has ten numbers; 0 stands at the top mark on its first image.
Combinations = {
  { Name = "strongbox_dial_001", Positions = 10, StartIdx = 0, Combination = { 3, 7, 1 } },
}
