-- The sample game's hintactions: none in its two rooms yet.
HintActions = {}
