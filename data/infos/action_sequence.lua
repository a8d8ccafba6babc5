-- The sample game's action_sequence: none in its two rooms yet.
ActionSequence = {}
