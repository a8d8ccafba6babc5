-- The sample game's itemlist: none in its two rooms yet.
ItemList = {}
