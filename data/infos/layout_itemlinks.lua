-- The sample game's layout_itemlinks: none in its two rooms yet.
LayoutItemLinks = {}
