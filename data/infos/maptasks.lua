-- The sample game's maptasks: none in its two rooms yet.
MapTasks = {}
