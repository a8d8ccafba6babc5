-- The sample game's minigame_transition: none in its two rooms yet.
MinigameTransitions = {}
