-- The areas of the map. Their order is part of the save format: add new areas at the end. An
-- area's name is also the string-table key of the label the map writes under its mark.
MapArea = {
  { Name = "manor_area", Map = "world", Item = "manor_area", ItemCurrent = "manor_here", StartRoom = "hall",
    Rooms = "hall,study", ActiveText = "AREA_MANOR", ItemText = "manor_label" },
  { Name = "tower_area", Map = "world", Item = "tower_area", ItemLocked = "tower_locked", ItemCurrent = "tower_here",
    StartRoom = "tower", Rooms = "tower", ActiveText = "AREA_TOWER", LockedText = "AREA_LOCKED",
    ItemText = "tower_label", Icon = "ui_img/map_unlock_tower.png" },
}
