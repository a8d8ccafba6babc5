-- The sample game's room transitions: the second chapter slides from the tower to the study;
-- going back from the study to the tower fades across.
Transitions = {
  { RoomFrom = "tower", RoomTo = "study", CustomTransitionName = "pan_left", Duration = 1.0 },
  { RoomFrom = "study", RoomTo = "tower", CustomTransitionName = "crossfade" },
}
