-- The sample game's action_effects: none in its two rooms yet.
ActionEffects = {}
