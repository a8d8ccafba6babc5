-- The sample game's globalhints: none in its two rooms yet.
GlobalHints = {}
