-- The sample game's zoom: the magnifier over the study's map, twice the size, within its round
-- mask. The map's mark shows only through the lens.
Zoom = {
  { Name = "magnifier", Image = "rooms/magnifier.png", Mask = "rooms/magnifier_mask.png", Scale = { 2, 2 },
    HiddenItems = "map_mark" },
}
