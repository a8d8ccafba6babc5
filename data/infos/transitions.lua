-- The sample game's transitions: none in its two rooms yet.
Transitions = {}
