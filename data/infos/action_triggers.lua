-- The sample game's action_triggers: none in its two rooms yet.
ActionTriggers = {}
