-- The sample game's goals: none in its two rooms yet.
Goals = {}
