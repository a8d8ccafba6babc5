-- The game's named progress points, in order, grouped by chapter. The sample game has none yet.
Checkpoints = {}
