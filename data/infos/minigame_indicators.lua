-- The sample game's minigame_indicators: none in its two rooms yet.
MinigameIndicators = {}
