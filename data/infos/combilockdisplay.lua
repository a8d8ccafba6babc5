-- The sample game's combilockdisplay: none in its two rooms yet.
CombiLockDisplay = {}
